// The settings screen's keys of ZENTARO.DAT: what is read, what is refused (leaving the file
// byte for byte as it was), the sealed password, and the keys of others that must survive.
#include "server/admin/rules/settings_values.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/ini_file.h"
#include "common/password_protection.h"
#include "server/core/server_settings.h"
#include "support/test_paths.h"

namespace zt::admin {
namespace {

class SettingsValuesTest : public testing::Test {
 protected:
  std::filesystem::path file() const { return home.path() / "ZENTARO.DAT"; }
  // Binary mode keeps each "\r\n" as two bytes, so the byte-for-byte comparisons check exactly
  // what a test wrote.
  void writeFile(const std::string& text) const { std::ofstream(file(), std::ios::binary) << text; }
  std::string fileText() const {
    std::ifstream in(file(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Reads the file as it is on disk now; "<missing>" separates an absent key from one stored
  // empty, so expecting "" means the key was written with an empty value.
  std::string stored(const char* section, const char* key) const {
    return IniFile(file()).readString(section, key, "<missing>");
  }

  zt::test::TempDir home;
};

// With no ZENTARO.DAT at all, the values are the defaults: port "1453", empty text, both filters
// off with kNoFilterCode and field 0, and no password problem.
TEST_F(SettingsValuesTest, MissingFileAndKeysReadAsTheDefaults) {
  EditableSettings settings(home.path());
  const SettingsValues& v = settings.values();
  EXPECT_EQ(v.port, "1453");
  EXPECT_EQ(v.server, "");
  EXPECT_EQ(v.password, "");
  EXPECT_EQ(v.customerFilter.op, kNoFilterCode);
  EXPECT_EQ(v.customerFilter.field, 0);
  EXPECT_EQ(v.customerFilter.value, "");
  EXPECT_EQ(v.stockFilter.op, kNoFilterCode);
  EXPECT_EQ(v.stockFilter.field, 0);
  EXPECT_TRUE(settings.passwordProblem().empty());
}

// Every key the screen shows is read from its section, and a save writes them back: here a missing
// CARIFILTRE section comes back written as the filter-off values.
TEST_F(SettingsValuesTest, ReadsTheScreensKeysAndSavingWritesThemBack) {
  writeFile(
      "[DATABASE]\r\nPORT=2000\r\nSERVER=srv\\SQL\r\nUSER=sa\r\nDATABASE=ZTDB\r\nFIRMAADI=F1\r\n"
      "DONEMADI=2026\r\n[STOKFILTRE]\r\nOP=2\r\nFIELD=8\r\nVALUE=A=B\r\n");
  EditableSettings settings(home.path());
  // Taken by value, so the expectations below see what was read even after the save.
  const SettingsValues v = settings.values();
  EXPECT_EQ(v.port, "2000");
  EXPECT_EQ(v.server, "srv\\SQL");
  EXPECT_EQ(v.user, "sa");
  EXPECT_EQ(v.database, "ZTDB");
  EXPECT_EQ(v.companyName, "F1");
  EXPECT_EQ(v.periodName, "2026");
  EXPECT_EQ(v.stockFilter.op, 2);
  EXPECT_EQ(v.stockFilter.field, 8);
  EXPECT_EQ(v.stockFilter.value, "A=B");
  // With CARIFILTRE missing, saving writes the filter off: OP -1, FIELD 0.
  SettingsValues edited = v;
  // The blanks around the port are accepted, and the server's own start-up reader then gets the
  // number 2100.
  edited.port = " 2100 ";
  settings.save(edited);
  EXPECT_EQ(stored("CARIFILTRE", "OP"), "-1");
  EXPECT_EQ(stored("CARIFILTRE", "FIELD"), "0");
  EXPECT_EQ(stored("CARIFILTRE", "VALUE"), "");
  // "A=B" keeps its inner '=' after the round trip, and "srv\SQL" keeps its backslash.
  EXPECT_EQ(stored("STOKFILTRE", "VALUE"), "A=B");
  EXPECT_EQ(stored("DATABASE", "SERVER"), "srv\\SQL");
  EXPECT_EQ(core::readServerSettings(home.path()).port, 2100);  // what the server reads at start
}

// One refused edit: the name becomes the test's suffix through the name generator passed to
// INSTANTIATE_TEST_SUITE_P, and the function changes one value so it breaks a rule.
struct Refusal {
  const char* name;
  void (*edit)(SettingsValues&);
};

class RefusedValues : public SettingsValuesTest, public testing::WithParamInterface<Refusal> {};

// Each refused edit must throw SettingsRuleError and leave the file's text unchanged, comment line
// and clear-text PASSWORD included, with no password key file created in the home folder.
TEST_P(RefusedValues, AreRefusedAndTheFileStaysByteForByte) {
  const std::string before =
      "; settings\n[DATABASE]\nPORT=1453\nPASSWORD=clear\n[GENEL]\nPROGRAMTIPI=2\n";
  writeFile(before);
  EditableSettings settings(home.path());
  SettingsValues edited = settings.values();
  GetParam().edit(edited);
  EXPECT_THROW(settings.save(edited), SettingsRuleError);
  EXPECT_EQ(fileText(), before);
  EXPECT_FALSE(std::filesystem::exists(home.path() / kPasswordKeyFileName));
}

// Refused: ports that are not digits from 1 to 65535 (zero, 65536, overflowing, signed, letters,
// empty, an inner blank); any CR or LF in a text value, which would otherwise begin a new line
// such as "PORT=1" in the file; comparisons outside -1..9; customer fields outside 0..13 and stock
// fields outside 0..8.
INSTANTIATE_TEST_SUITE_P(
    SettingsValuesTest, RefusedValues,
    testing::Values(
        Refusal{"PortZero", [](SettingsValues& v) { v.port = "0"; }},
        Refusal{"PortAboveRange", [](SettingsValues& v) { v.port = "65536"; }},
        Refusal{"PortHuge", [](SettingsValues& v) { v.port = "99999999999999999999"; }},
        Refusal{"PortNegative", [](SettingsValues& v) { v.port = "-1453"; }},
        Refusal{"PortLetters", [](SettingsValues& v) { v.port = "14a3"; }},
        Refusal{"PortEmpty", [](SettingsValues& v) { v.port = ""; }},
        Refusal{"PortWithBlankInside", [](SettingsValues& v) { v.port = "14 53"; }},
        Refusal{"ServerWithLineFeed", [](SettingsValues& v) { v.server = "a\nPORT=1"; }},
        Refusal{"UserWithCarriageReturn", [](SettingsValues& v) { v.user = "sa\r"; }},
        Refusal{"PasswordWithLineFeed", [](SettingsValues& v) { v.password = "x\ny"; }},
        Refusal{"DatabaseWithLineFeed", [](SettingsValues& v) { v.database = "\n[GENEL]"; }},
        Refusal{"CompanyWithLineFeed", [](SettingsValues& v) { v.companyName = "F\n"; }},
        Refusal{"PeriodWithCarriageReturn", [](SettingsValues& v) { v.periodName = "\r2026"; }},
        Refusal{"FilterValueWithLineFeed",
                [](SettingsValues& v) { v.customerFilter.value = "A\nOP=3"; }},
        Refusal{"ComparisonAboveList", [](SettingsValues& v) { v.customerFilter.op = 10; }},
        Refusal{"ComparisonBelowNoFilter", [](SettingsValues& v) { v.stockFilter.op = -2; }},
        Refusal{"CustomerFieldAboveList", [](SettingsValues& v) { v.customerFilter.field = 14; }},
        Refusal{"StockFieldAboveList", [](SettingsValues& v) { v.stockFilter.field = 9; }},
        Refusal{"NegativeField", [](SettingsValues& v) { v.stockFilter.field = -1; }}),
    [](const testing::TestParamInfo<Refusal>& param) { return std::string(param.param.name); });

// The top accepted value of each list (port 65535, comparison 9, customer field 13, stock field 8)
// is one below each refused case above, which pins both ends of every range.
TEST_F(SettingsValuesTest, TheLastCodesOfEachListAreAccepted) {
  EditableSettings settings(home.path());
  SettingsValues edited = settings.values();
  edited.port = "65535";
  edited.customerFilter = {9, 13, "TR"};
  edited.stockFilter = {0, 8, "K"};
  settings.save(edited);
  EXPECT_EQ(stored("DATABASE", "PORT"), "65535");
  EXPECT_EQ(stored("CARIFILTRE", "OP"), "9");
  EXPECT_EQ(stored("CARIFILTRE", "FIELD"), "13");
  EXPECT_EQ(stored("STOKFILTRE", "FIELD"), "8");
}

// A password holding ';', '=' and non-ASCII letters is stored sealed and reveals to exactly the
// typed text, and a fresh EditableSettings shows it in clear.
TEST_F(SettingsValuesTest, AnEditedPasswordIsWrittenSealedAndOpensAgain) {
  EditableSettings settings(home.path());
  SettingsValues edited = settings.values();
  edited.password = "Gizli;Şifre=1";
  settings.save(edited);
  const std::string value = stored("DATABASE", "PASSWORD");
  EXPECT_TRUE(isSealedPassword(value));
  // The whole file is searched, not just the PASSWORD value, so no clear-text copy is written
  // anywhere.
  EXPECT_EQ(fileText().find("Gizli"), std::string::npos);
  EXPECT_EQ(revealPassword(value, home.path()), "Gizli;Şifre=1");  // as the adapter opens it
  EXPECT_EQ(EditableSettings(home.path()).values().password, "Gizli;Şifre=1");
}

// A sealed password read and not changed is written back as the same stored string, even when
// another key is saved.
TEST_F(SettingsValuesTest, AnUnchangedSealedPasswordIsKeptExactly) {
  const std::string sealed = sealPassword("eski", home.path());
  writeFile("[DATABASE]\r\nPASSWORD=" + sealed + "\r\n");
  EditableSettings settings(home.path());
  EXPECT_EQ(settings.values().password, "eski");
  SettingsValues edited = settings.values();
  edited.server = "yeni";
  settings.save(edited);
  EXPECT_EQ(stored("DATABASE", "PASSWORD"), sealed);  // not sealed again with a new nonce
}

// When the stored seal cannot be opened with this folder's key, the screen shows an empty password
// and reports a problem; saving then keeps the unreadable value instead of storing the empty one.
TEST_F(SettingsValuesTest, ASealedPasswordThatDoesNotOpenHereIsShownEmptyAndKept) {
  // Sealed with the key of another installation: no key file in this folder.
  zt::test::TempDir elsewhere;
  const std::string foreign = sealPassword("baska", elsewhere.path());
  writeFile("[DATABASE]\r\nPASSWORD=" + foreign + "\r\n");
  EditableSettings settings(home.path());
  EXPECT_EQ(settings.values().password, "");
  EXPECT_FALSE(settings.passwordProblem().empty());
  SettingsValues edited = settings.values();
  edited.port = "1460";
  settings.save(edited);
  EXPECT_EQ(stored("DATABASE", "PASSWORD"), foreign);

  // Typing a new one replaces it.
  EditableSettings again(home.path());
  edited = again.values();
  edited.password = "yeni";
  again.save(edited);
  EXPECT_EQ(revealPassword(stored("DATABASE", "PASSWORD"), home.path()), "yeni");
}

// A clear-text password is shown as is and sealed by any save, even one that changes nothing;
// clearing a password that did open stores an empty value, unlike the unopened case above.
TEST_F(SettingsValuesTest, AClearTextPasswordIsSealedOnSaveAndAClearedOneIsEmpty) {
  writeFile("[DATABASE]\r\nPASSWORD=acik\r\n");
  EditableSettings settings(home.path());
  EXPECT_EQ(settings.values().password, "acik");
  settings.save(settings.values());
  EXPECT_TRUE(isSealedPassword(stored("DATABASE", "PASSWORD")));
  EXPECT_EQ(revealPassword(stored("DATABASE", "PASSWORD"), home.path()), "acik");

  EditableSettings again(home.path());
  SettingsValues edited = again.values();
  edited.password.clear();
  again.save(edited);
  EXPECT_EQ(stored("DATABASE", "PASSWORD"), "");
}

// Saving reads the file again and writes only the screen's keys into it, so keys added by another
// writer after the screen opened, unrelated keys and sections, and the leading comment all
// survive.
TEST_F(SettingsValuesTest, OnlyTheScreensKeysAreWrittenIntoTheFileAsItIsAtSaving) {
  writeFile(
      "; kept comment\r\n[DATABASE]\r\nERP=ZENTARO\r\nPORT=1453\r\nCONNECTION=EMBEDDED\r\n"
      "[GENEL]\r\nPROGRAMTIPI=2\r\n[SERVER]\r\nPASSWORD=printserver\r\n");
  EditableSettings settings(home.path());
  // Another program writes while the screen is open.
  {
    // This second writer saves while `settings` still holds the file as it was when the screen
    // opened.
    IniFile other(file());
    other.writeString("DATABASE", "FIRMA", "001");
    other.writeString("YAZICI", "FATURA", "Fatura.Fr3");
    other.save();
  }
  SettingsValues edited = settings.values();
  edited.port = "1500";
  settings.save(edited);
  EXPECT_EQ(stored("DATABASE", "PORT"), "1500");
  EXPECT_EQ(stored("DATABASE", "FIRMA"), "001");
  EXPECT_EQ(stored("YAZICI", "FATURA"), "Fatura.Fr3");
  EXPECT_EQ(stored("DATABASE", "ERP"), "ZENTARO");
  EXPECT_EQ(stored("DATABASE", "CONNECTION"), "EMBEDDED");
  EXPECT_EQ(stored("GENEL", "PROGRAMTIPI"), "2");
  EXPECT_EQ(stored("SERVER", "PASSWORD"), "printserver");  // the print server's, untouched
  // rfind with position 0 only matches at the start, so this checks that the file still begins
  // with its comment.
  EXPECT_EQ(fileText().rfind("; kept comment", 0), 0u);
}

// A ZENTARO.DAT that exists but cannot be read, here a folder, must throw std::runtime_error,
// unlike a missing file, which gives the defaults (see MissingFileAndKeysReadAsTheDefaults).
TEST_F(SettingsValuesTest, AFileThatCannotBeReadIsAnErrorNotAnEmptyFile) {
  std::filesystem::create_directory(file());
  EXPECT_THROW(EditableSettings{home.path()}, std::runtime_error);
}

// Files this process writes may not grow beyond `bytes` while it lives: a write past that fails
// (EFBIG; the signal that would end the process is ignored meanwhile).
class FileSizeLimit {
 public:
  // The signal handler is swapped in the initializer, before the body lowers the limit, so no
  // write can raise SIGXFSZ while the default handler is still set; only the soft limit is
  // lowered.
  explicit FileSizeLimit(rlim_t bytes) : signal_(std::signal(SIGXFSZ, SIG_IGN)) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Puts back the saved limit first and the saved handler second.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, signal_);
  }
  // Copying is deleted so the saved limit and handler are restored only once.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  // The handler that std::signal returned, restored by the destructor.
  void (*signal_)(int);
};

// After a save that fails while writing, the file keeps its old text and the folder holds only
// ZENTARO.DAT, so no temporary file is left behind.
TEST_F(SettingsValuesTest, AWriteThatFailsLeavesTheFileAsItWas) {
  const std::string before = "[DATABASE]\r\nPORT=1453\r\n[GENEL]\r\nPROGRAMTIPI=5\r\n";
  writeFile(before);
  EditableSettings settings(home.path());
  SettingsValues edited = settings.values();
  edited.port = "2000";
  {
    // The file is read again and its temporary made; writing the new text then fails.
    const FileSizeLimit limit(8);
    EXPECT_ANY_THROW(settings.save(edited));
  }
  EXPECT_EQ(fileText(), before);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(home.path())) {
    names.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(names, std::vector<std::string>{"ZENTARO.DAT"});
}

}  // namespace
}  // namespace zt::admin
