/*
 * Checks how the adapter reads ZENTARO.DAT from the program folder when it is created, and how
 * SaveData writes company and period back. Each test builds an AdapterFixture with the file's
 * text, or with no file at all, and then reads the parsed fields through the BaseOnlyAdapter
 * accessors. The filter tests show that each filter section's OP code picks an SQL operator part
 * that embeds VALUE. They also show that FIELD and VALUE are kept only when that code turns the
 * filter on.
 */
#include <gtest/gtest.h>

#include "common/ini_file.h"
#include "test_adapter.h"

namespace zt::test {
namespace {

// With no ZENTARO.DAT, text fields are empty, depoID and kasaID are the text "-1" rather than
// empty, both switches are off and the count separator is one blank.
TEST(AdapterSettings, WithoutSettingsFileEveryFieldTakesItsDefault) {
  AdapterFixture f;
  const BaseOnlyAdapter& a = *f.adapter;
  // exeDir comes from the options the fixture passes, so it equals the scratch folder.
  EXPECT_EQ(a.exeDir(), f.home());
  EXPECT_EQ(a.databaseName(), "");
  EXPECT_EQ(a.server(), "");
  EXPECT_EQ(a.user(), "");
  EXPECT_EQ(a.password(), "");
  EXPECT_EQ(a.depoID(), "-1");
  EXPECT_EQ(a.kasaID(), "-1");
  EXPECT_FALSE(a.tumCariler());
  EXPECT_FALSE(a.birimDonustur());
  EXPECT_EQ(a.countSeparator(), " ");
  EXPECT_EQ(a.cariFilter(), "");
  EXPECT_EQ(a.stokFilter(), "");
  EXPECT_FALSE(a.UseAracYukleme());
}

// Keys come from three sections: DATABASE holds connection, name and company/period keys, GENEL
// holds DEPOID and KASAID, and SAYIM holds the count separator.
TEST(AdapterSettings, SettingsFileFillsTheConnectionAndOptionFields) {
  AdapterFixture f(
      "[DATABASE]\nSERVER=srv\\SQL2019\nUSER=sa\nPASSWORD=p4ss\nDATABASE=ZENTARO\n"
      "FIRMAADI=Acme\nDONEMADI=2025\nFIRMA=001\nDONEM=01\nTUMCARILER=1\nBIRIMDONUSTUR=2\n"
      "[GENEL]\nDEPOID=3\nKASAID=4\n[SAYIM]\nSEPERATOR=;\n");
  const BaseOnlyAdapter& a = *f.adapter;
  // The doubled backslash in the C++ literal is one backslash in the file, and it is read back
  // unchanged.
  EXPECT_EQ(a.server(), "srv\\SQL2019");
  EXPECT_EQ(a.user(), "sa");
  EXPECT_EQ(a.password(), "p4ss");
  EXPECT_EQ(a.databaseName(), "ZENTARO");
  EXPECT_EQ(a.firmaAdi(), "Acme");
  EXPECT_EQ(a.donemAdi(), "2025");
  EXPECT_EQ(f.adapter->firma(), "001");
  EXPECT_EQ(f.adapter->donem(), "01");
  EXPECT_TRUE(a.tumCariler());
  EXPECT_FALSE(a.birimDonustur());  // only 1 switches it on
  EXPECT_EQ(a.depoID(), "3");
  EXPECT_EQ(a.kasaID(), "4");
  EXPECT_EQ(a.countSeparator(), ";");
}

// An empty SEPERATOR value falls back to the one-blank default instead of staying empty.
TEST(AdapterSettings, EmptyCountSeparatorKeepsOneBlank) {
  AdapterFixture f("[SAYIM]\nSEPERATOR=\n");
  EXPECT_EQ(f.adapter->countSeparator(), " ");
}

// Codes 0 to 9 each map to one operator part. The value is quoted with any single quote doubled,
// and the LIKE codes put % on the side the code selects. An empty value, a code outside 0..9 or a
// non-number gives an empty filter.
TEST(AdapterSettings, FilterOperatorCodesGiveTheirOperatorParts) {
  struct Case {
    const char* op;
    const char* value;
    const char* expected;
  } const cases[] = {
      {"0", "A", " LIKE 'A%'"},
      {"1", "A", " LIKE '%A'"},
      {"2", "A", " LIKE '%A%'"},
      {"3", "A", " NOT LIKE '%A%'"},
      {"4", "A", " = 'A'"},
      {"5", "A", " <> 'A'"},
      {"6", "x", " IS NULL"},
      {"7", "x", " IS NOT NULL"},
      {"8", "100", " > '100'"},
      {"9", "100", " < '100'"},
      {"4", "O'Brien", " = 'O''Brien'"},
      {"0", "Ş'", " LIKE 'Ş''%'"},
      {"6", "", ""},  // IS NULL also needs a value
      {"7", "", ""},
      {"0", "", ""},
      {"10", "A", ""},
      {"-1", "A", ""},
      {"-5", "A", ""},
      {"abc", "A", ""},  // not a number: the default, no filter
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("OP=") + c.op + " VALUE=" + c.value);
    // Both filter sections get the same OP and VALUE, so each case checks that the cari and stok
    // filters are parsed by the same rule.
    AdapterFixture f(std::string("[CARIFILTRE]\nOP=") + c.op + "\nFIELD=3\nVALUE=" + c.value +
                     "\n[STOKFILTRE]\nOP=" + c.op + "\nFIELD=5\nVALUE=" + c.value + "\n");
    EXPECT_EQ(f.adapter->cariFilter(), c.expected);
    EXPECT_EQ(f.adapter->stokFilter(), c.expected);
  }
}

// When a filter is off, because OP is -1 or, as in the second STOKFILTRE, missing, FIELD reads as
// 0 and VALUE as empty even though the file sets them.
TEST(AdapterSettings, FieldAndValueAreReadOnlyForAFilterThatIsOn) {
  AdapterFixture on("[CARIFILTRE]\nOP=4\nFIELD=3\nVALUE=X\n[STOKFILTRE]\nOP=0\nFIELD=5\nVALUE=Y\n");
  EXPECT_EQ(on.adapter->cariField(), 3);
  EXPECT_EQ(on.adapter->cariValue(), "X");
  EXPECT_EQ(on.adapter->stokField(), 5);
  EXPECT_EQ(on.adapter->stokValue(), "Y");

  AdapterFixture off("[CARIFILTRE]\nOP=-1\nFIELD=3\nVALUE=X\n[STOKFILTRE]\nFIELD=5\nVALUE=Y\n");
  EXPECT_EQ(off.adapter->cariField(), 0);
  EXPECT_EQ(off.adapter->cariValue(), "");
  EXPECT_EQ(off.adapter->stokField(), 0);
  EXPECT_EQ(off.adapter->stokValue(), "");
  EXPECT_EQ(off.adapter->cariFilter(), "");
}

TEST(AdapterSettings, NoFilterSectionsMeanNoFilter) {
  AdapterFixture f("[DATABASE]\nDATABASE=ZENTARO\n");
  EXPECT_EQ(f.adapter->cariFilter(), "");
  EXPECT_EQ(f.adapter->stokFilter(), "");
}

// condition joins column and part with one blank, and each part starts with its own blank, so the
// result holds two blanks. An empty part gives an empty condition rather than a bare column name.
TEST(AdapterSettings, FilterConditionPutsTheColumnBeforeTheOperatorPart) {
  EXPECT_EQ(BaseOnlyAdapter::condition("FIRMAADI", " LIKE 'A%'"), "FIRMAADI  LIKE 'A%'");
  EXPECT_EQ(BaseOnlyAdapter::condition("FIRMAADI", ""), "");
}

// SaveData writes FIRMA and DONEM into DATABASE, adding DONEM although the file lacked it. The
// other keys, the other sections and the comment line must survive.
TEST(AdapterSettings, SaveDataWritesCompanyAndPeriodAndKeepsTheOtherKeys) {
  AdapterFixture f(
      "; kept comment\n[DATABASE]\nSERVER=srv\nFIRMA=001\nPORT=2000\n[GENEL]\nDEPOID=7\n");
  // firma() and donem() return references, so assigning through them changes what SaveData writes.
  f.adapter->firma() = "002";
  f.adapter->donem() = "05";
  f.adapter->SaveData();

  const IniFile ini(f.home() / "ZENTARO.DAT");
  EXPECT_EQ(ini.readString("DATABASE", "FIRMA", ""), "002");
  EXPECT_EQ(ini.readString("DATABASE", "DONEM", ""), "05");
  EXPECT_EQ(ini.readString("DATABASE", "SERVER", ""), "srv");
  EXPECT_EQ(ini.readInteger("DATABASE", "PORT", 0), 2000);
  EXPECT_EQ(ini.readString("GENEL", "DEPOID", ""), "7");
  EXPECT_NE(f.readFile(f.home() / "ZENTARO.DAT").find("; kept comment"), std::string::npos);
}

// With no ZENTARO.DAT present, SaveData must create it rather than fail.
TEST(AdapterSettings, SaveDataCreatesTheFileWhenMissing) {
  AdapterFixture f;
  f.adapter->firma() = "001";
  f.adapter->SaveData();
  EXPECT_EQ(IniFile(f.home() / "ZENTARO.DAT").readString("DATABASE", "FIRMA", ""), "001");
}

}  // namespace
}  // namespace zt::test
