// A stock card made on the terminal: the checks of the typed fields, the negative numbers, the
// rows the upload reads, its prices, and the one transaction that leaves nothing behind on a
// failure.
#include "mobile/operations/new_stock_card.h"

#include <gtest/gtest.h>

#include <string>

#include "common/sql_text.h"
#include "document_terminal.h"
#include "local_terminal.h"

namespace zt::mobile::ops {
namespace {

// Fills only the code, the name and an optional barcode; every other field keeps its default, so a
// test sets just what it checks.
NewStockInput card(const std::string& code, const std::string& barcode = "") {
  NewStockInput in;
  in.stokKodu = code;
  in.cinsi = "Çay 500 g";
  in.barkod = barcode;
  return in;
}

// Returns the message of the NewStockRefused that checkNewStock throws, or "" when the input
// passes. The field is written only on a refusal, so callers start it at a known value; any other
// exception passes through.
std::string refusal(const NewStockInput& in, NewStockField* field = nullptr) {
  try {
    (void)checkNewStock(in);
  } catch (const NewStockRefused& e) {
    if (field != nullptr) *field = e.field();
    return e.what();
  }
  return "";
}

// The first empty required field is the one reported, in the order of the form, so the test fills
// them one by one to reach each message. A code of spaces counts as empty, and the unit name " KG
// " comes back trimmed to "KG".
TEST(NewStockCheck, EmptyRequiredFieldsAreRefusedInFormOrder) {
  NewStockInput in;
  in.stokKodu = "  ";
  in.cinsi = "";
  in.birimAdi = "";
  NewStockField field{};
  EXPECT_EQ(refusal(in, &field), "Stok Kodu Boş Olamaz");
  EXPECT_EQ(field, NewStockField::StokKodu);
  in.stokKodu = "S1";
  EXPECT_EQ(refusal(in, &field), "Cinsi Boş Olamaz");
  EXPECT_EQ(field, NewStockField::Cinsi);
  in.cinsi = "Ad";
  EXPECT_EQ(refusal(in, &field), "Birim Adı Boş Olamaz");
  EXPECT_EQ(field, NewStockField::BirimAdi);
  in.birimAdi = " KG ";
  const NewStockCard checked = checkNewStock(in);
  EXPECT_EQ(checked.birimAdi, "KG");
}

// A decimal comma and a decimal point are both accepted, and spaces around a number are ignored.
// Empty fields give VAT 8 and prices of 0.
TEST(NewStockCheck, NumbersAreReadByTheTypedNumberRule) {
  struct Case {
    const char* kdv;
    const char* satis;
    const char* alis;
    int vat;
    double sale;
    double purchase;
  } const cases[] = {
      {"18", "12,5", "10.25", 18, 12.5, 10.25},
      {"", "", "", 8, 0, 0},
      {" 0 ", "0", " 7 ", 0, 0, 7},
      {"100", "1000000", "0,0001", 100, 1000000, 0.0001},
  };
  // Each pass starts from a fresh card, so only this case's three numbers differ.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kdv);
    NewStockInput in = card("S1");
    in.kdv = c.kdv;
    in.satisFiyati = c.satis;
    in.alisFiyati = c.alis;
    const NewStockCard checked = checkNewStock(in);
    EXPECT_EQ(checked.kdv, c.vat);
    EXPECT_DOUBLE_EQ(checked.satisFiyati, c.sale);
    EXPECT_DOUBLE_EQ(checked.alisFiyati, c.purchase);
  }
}

// Each case fills one field, and field() must name that field. "18,5" is a number but not a whole
// one, so it gets the range message rather than the parse message. "1.234,5" with a thousands
// group is not read as a number at all.
TEST(NewStockCheck, BadNumbersAreRefusedWithTheirField) {
  struct Case {
    NewStockField field;
    const char* text;
    const char* says;
  } const cases[] = {
      {NewStockField::Kdv, "abc", "KDV: 'abc' geçerli bir sayı değil"},
      {NewStockField::Kdv, "18,5", "KDV 0 İle 100 Arasında Bir Tam Sayı Olmalı"},
      {NewStockField::Kdv, "-1", "KDV 0 İle 100 Arasında Bir Tam Sayı Olmalı"},
      {NewStockField::Kdv, "101", "KDV 0 İle 100 Arasında Bir Tam Sayı Olmalı"},
      {NewStockField::SatisFiyati, "-0,01", "Satış F. Eksi Olamaz"},
      {NewStockField::SatisFiyati, "1.234,5", "Satış F.: '1.234,5' geçerli bir sayı değil"},
      {NewStockField::AlisFiyati, "-5", "Alış F. Eksi Olamaz"},
      {NewStockField::AlisFiyati, "nan", "Alış F.: 'nan' geçerli bir sayı değil"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    NewStockInput in = card("S1");
    if (c.field == NewStockField::Kdv) in.kdv = c.text;
    if (c.field == NewStockField::SatisFiyati) in.satisFiyati = c.text;
    if (c.field == NewStockField::AlisFiyati) in.alisFiyati = c.text;
    NewStockField field{};
    EXPECT_EQ(refusal(in, &field), c.says);
    EXPECT_EQ(field, c.field);
  }
}

// ok63 is 62 'A' and "Ş". That letter is two bytes in UTF-8 but one UTF-16 unit, so it passes at
// 63 units with 64 bytes. The name is 49 'x' and "ğ", exactly 50 units. long64 has 64 units and is
// refused.
TEST(NewStockCheck, TextsLongerThanTheOfficeColumnsAreRefused) {
  // 63 UTF-16 units for the texts of the upload record, 50 for the name; a Turkish letter is
  // one unit, a character outside the basic plane two.
  const std::string ok63 = std::string(62, 'A') + "Ş";
  const std::string long64 = std::string(63, 'A') + "Ş";
  NewStockInput in = card(ok63, ok63);
  in.cinsi = std::string(49, 'x') + "ğ";
  in.birimAdi = ok63;
  in.grupAdi = ok63;
  in.altGrupAdi = ok63;
  in.ozelKod1 = ok63;
  // The all-at-the-limit input must pass, so each case below fails only because of its own field.
  EXPECT_EQ(refusal(in), "");

  struct Case {
    NewStockField field;
    // A pointer to member lets one loop overwrite a single field on a copy of the valid input.
    std::string NewStockInput::*member;
    std::string text;
    const char* says;
  } const cases[] = {
      {NewStockField::StokKodu, &NewStockInput::stokKodu, long64,
       "Stok Kodu En Fazla 63 Karakter Olabilir"},
      {NewStockField::Cinsi, &NewStockInput::cinsi, std::string(51, 'x'),
       "Cinsi En Fazla 50 Karakter Olabilir"},
      {NewStockField::Barkod, &NewStockInput::barkod, long64,
       "Barkod En Fazla 63 Karakter Olabilir"},
      {NewStockField::BirimAdi, &NewStockInput::birimAdi, long64,
       "Birim Adı En Fazla 63 Karakter Olabilir"},
      {NewStockField::GrupAdi, &NewStockInput::grupAdi, long64,
       "Grup Adı En Fazla 63 Karakter Olabilir"},
      {NewStockField::AltGrupAdi, &NewStockInput::altGrupAdi, long64,
       "Alt Grup Adı En Fazla 63 Karakter Olabilir"},
      {NewStockField::OzelKod1, &NewStockInput::ozelKod1, std::string(62, 'A') + "\xF0\x9F\x98\x80",
       "Özel Kod 1 En Fazla 63 Karakter Olabilir"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    NewStockInput bad = in;
    bad.*c.member = c.text;
    NewStockField field{};
    EXPECT_EQ(refusal(bad, &field), c.says);
    EXPECT_EQ(field, c.field);
    // newStockMaxLength must give the same limits that the messages state.
    EXPECT_EQ(newStockMaxLength(c.field), c.field == NewStockField::Cinsi ? 50u : 63u);
  }
}

// Each test gets a fresh LocalTerminal, so the numbering starts from tables with no negative
// numbers.
class NewStockSaveTest : public testing::Test {
 protected:
  std::int64_t count(const std::string& table) {
    return terminal.integer("SELECT COUNT(*) FROM " + table);
  }

  test::LocalTerminal terminal;
};

TEST_F(NewStockSaveTest, WritesTheCardAndItsUnitAsTheUploadReadsThem) {
  NewStockInput in = card("YS-1", "8691234567890");
  in.kdv = "18";
  in.birimAdi = "KOLI";
  in.satisFiyati = "12,5";
  in.alisFiyati = "10";
  in.grupAdi = "İÇECEK";
  in.altGrupAdi = "ÇAY";
  in.ozelKod1 = "O'K1";
  // In an empty database both the card and its unit get -1. The negative numbers are the ones the
  // upload query selects, and the save leaves no transaction open.
  const NewStockNumbers numbers = saveNewStockCard(terminal.db(), in);
  EXPECT_EQ(numbers.stock, -1);
  EXPECT_EQ(numbers.unit, -1);
  EXPECT_FALSE(terminal.db().inTransaction());

  // The query of the new-stock upload.
  const QueryResult r = terminal.db().query(
      "Select  S.KARTNO, B.KARTNO AS BIRIMKARTNO, STOKKODU, CINSI, KDV, BARKOD, BIRIMADI,  "
      "SATISFIYATI1, ALISFIYATI1, ETKENMADDE AS GRUPADI, GRUPADI AS ALTGRUPADI, KOD1  From "
      "TBLSTOKLAR S  LEFT OUTER JOIN TBLBIRIMLEREX B ON B.STOKID = S.KARTNO  WHERE S.KARTNO < 0 ");
  // The join on STOKID gives exactly one row, so the card has one unit. The aliases show the group
  // name stored in ETKENMADDE and the sub-group in GRUPADI.
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r.integer(0, "KARTNO"), -1);
  EXPECT_EQ(r.integer(0, "BIRIMKARTNO"), -1);
  EXPECT_EQ(r.text(0, "STOKKODU"), "YS-1");
  EXPECT_EQ(r.text(0, "CINSI"), "Çay 500 g");
  // std::get throws if the column holds another type, so this checks KDV is stored as an integer.
  // The next check does the same for the sale price as a real number.
  EXPECT_EQ(std::get<std::int64_t>(r.value(0, "KDV")), 18);
  EXPECT_EQ(r.text(0, "BARKOD"), "8691234567890");
  EXPECT_EQ(r.text(0, "BIRIMADI"), "KOLI");
  // Typed with 18 % VAT, kept net to four decimals: 12,5 / 1,18 and 10 / 1,18.
  EXPECT_DOUBLE_EQ(std::get<double>(r.value(0, "SATISFIYATI1")), 10.5932);
  EXPECT_DOUBLE_EQ(r.number(0, "ALISFIYATI1"), 8.4746);
  EXPECT_EQ(r.text(0, "GRUPADI"), "İÇECEK");
  EXPECT_EQ(r.text(0, "ALTGRUPADI"), "ÇAY");
  EXPECT_EQ(r.text(0, "KOD1"), "O'K1");

  // The card's main unit is the new unit -1. KDVDAHIL is 0 because the stored prices are already
  // net.
  EXPECT_EQ(terminal.integer("SELECT ANABIRIM FROM TBLSTOKLAR WHERE KARTNO = -1"), -1);
  EXPECT_EQ(terminal.integer("SELECT KDVDAHIL FROM TBLSTOKLAR WHERE KARTNO = -1"), 0);
  EXPECT_EQ(terminal.integer("SELECT DELETED FROM TBLSTOKLAR WHERE KARTNO = -1"), 0);
  EXPECT_EQ(terminal.integer("SELECT COUNT(*) FROM TBLSTOKLAR WHERE KARTNO = -1 AND "
                             "KAYITTARIHI IS NOT NULL AND SATF4DTARIH IS NOT NULL"),
            1);
  // CARPAN 1 makes the new unit the base unit. The other price and size fields must add up to 0.
  EXPECT_DOUBLE_EQ(terminal.number("SELECT CARPAN FROM TBLBIRIMLEREX WHERE KARTNO = -1"), 1);
  EXPECT_DOUBLE_EQ(terminal.number("SELECT SATISFIYATIPB2 + ALISFIYATIPB4 + EN + MINUMUMFIYAT "
                                   "FROM TBLBIRIMLEREX WHERE KARTNO = -1"),
                   0);
}

// The typed prices include VAT: a card made on the terminal sells at them to every customer,
// whatever the price group, in sales and purchases alike, until the office prices it.
TEST(NewStockPricing, EveryPriceGroupPaysTheTypedPrice) {
  test::DocumentTerminal terminal;
  NewStockInput in = card("YS-118", "2000000001187");
  in.kdv = "18";
  in.satisFiyati = "118";
  in.alisFiyati = "59";
  saveNewStockCard(terminal.db(), in);
  struct Case {
    int kind;
    double net;
    double total;
  } const kinds[] = {{0, 100, 118}, {1, 50, 59}};
  for (const Case& k : kinds) {
    // Each of the four price groups must get the typed price, since the card's four lists all hold
    // it.
    for (int group = 1; group <= 4; ++group) {
      SCOPED_TRACE("kind " + std::to_string(k.kind) + ", price group " + std::to_string(group));
      TMusteri customer;
      customer.KartNo = 5;
      customer.FirmaAdi = "Ak Market";
      customer.FiyatGrubu = group;
      auto ed = terminal.editor(k.kind, customer);
      ed->scanBarcode("2000000001187", "1", true);
      ASSERT_EQ(ed->document().lines().size(), 1u);
      EXPECT_DOUBLE_EQ(ed->document().lines()[0].Fiyat, k.net);
      EXPECT_DOUBLE_EQ(ed->document().totals().total, k.total);
    }
  }
}

// Each new number is one below the lowest negative already in its own table: -1, then -2.
TEST_F(NewStockSaveTest, NumbersGoDownFromTheLowestNegative) {
  EXPECT_EQ(saveNewStockCard(terminal.db(), card("A1")).stock, -1);
  const NewStockNumbers second = saveNewStockCard(terminal.db(), card("A2"));
  EXPECT_EQ(second.stock, -2);
  EXPECT_EQ(second.unit, -2);
  // Cards the office numbered do not count; units follow their own table.
  terminal.exec("INSERT INTO TBLSTOKLAR (KARTNO, STOKKODU) VALUES (500, 'X')");
  terminal.exec("INSERT INTO TBLBIRIMLEREX (KARTNO, STOKID) VALUES (-7, 500)");
  const NewStockNumbers third = saveNewStockCard(terminal.db(), card("A3"));
  EXPECT_EQ(third.stock, -3);
  EXPECT_EQ(third.unit, -8);
  // The new unit is still linked to its own card -3, even though the two numbers now differ.
  EXPECT_EQ(terminal.integer("SELECT STOKID FROM TBLBIRIMLEREX WHERE KARTNO = -8"), -3);
}

// A clash is looked for in three places: the stock code among the cards, and the barcode among
// unit barcodes and the alternative codes of TBLBIRIMMUADILKOD.
TEST_F(NewStockSaveTest, ACodeOrBarcodeTheTerminalHasIsRefused) {
  terminal.exec("INSERT INTO TBLSTOKLAR (KARTNO, STOKKODU) VALUES (5, 'VAR-1')");
  terminal.exec("INSERT INTO TBLBIRIMLEREX (KARTNO, STOKID, BARKOD) VALUES (51, 5, '869000')");
  terminal.exec("INSERT INTO TBLBIRIMMUADILKOD (BIRIMKARTNO, BARKOD) VALUES (51, 'MUADIL-9')");
  struct Case {
    const char* code;
    const char* barcode;
    NewStockField field;
    const char* says;
  } const cases[] = {
      {"VAR-1", "", NewStockField::StokKodu,
       "Bu Stok Kodu Zaten Var\r\nKontrol Edip Tekrar Deneyin"},
      {" var-1 ", "", NewStockField::StokKodu,
       "Bu Stok Kodu Zaten Var\r\nKontrol Edip Tekrar Deneyin"},
      {"YENI", "869000", NewStockField::Barkod,
       "Bu Barkod Zaten Var\r\nKontrol Edip Tekrar Deneyin"},
      {"YENI", "MUADIL-9", NewStockField::Barkod,
       "Bu Barkod Zaten Var\r\nKontrol Edip Tekrar Deneyin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code + std::string("/") + c.barcode);
    try {
      saveNewStockCard(terminal.db(), card(c.code, c.barcode));
      ADD_FAILURE() << "saved";
    } catch (const NewStockRefused& e) {
      EXPECT_EQ(e.what(), std::string(c.says));
      EXPECT_EQ(e.field(), c.field);
    }
    // After a refusal nothing was written: the counts stay at the one seeded card and unit, and no
    // transaction is open.
    EXPECT_EQ(count("TBLSTOKLAR"), 1);
    EXPECT_EQ(count("TBLBIRIMLEREX"), 1);
    EXPECT_FALSE(terminal.db().inTransaction());
  }
  // Cards without a barcode do not clash with each other.
  saveNewStockCard(terminal.db(), card("B1"));
  saveNewStockCard(terminal.db(), card("B2"));
  EXPECT_EQ(count("TBLSTOKLAR"), 3);
}

TEST_F(NewStockSaveTest, AFailureHalfWayLeavesNothingOfTheCard) {
  // The trigger fails the unit insert, which comes after the card's row is written. Only a
  // rollback of the whole save can remove that card.
  terminal.exec(
      "CREATE TRIGGER FAIL_UNIT BEFORE INSERT ON TBLBIRIMLEREX BEGIN "
      "SELECT RAISE(ABORT, 'disk full'); END");
  // Someone else's work left open on the connection is committed, not lost.
  terminal.db().startTransaction();
  terminal.exec("INSERT INTO TBLSTOKLAR (KARTNO, STOKKODU) VALUES (9, 'OTHER')");
  // The DatabaseError reaches the caller with the trigger's message; it is not turned into a
  // NewStockRefused.
  try {
    saveNewStockCard(terminal.db(), card("YS-1", "123"));
    ADD_FAILURE() << "saved";
  } catch (const DatabaseError& e) {
    EXPECT_NE(std::string(e.what()).find("disk full"), std::string::npos);
  }
  EXPECT_FALSE(terminal.db().inTransaction());
  // No negative card is left behind. The row 'OTHER', inserted in the transaction opened before
  // the save, is still present.
  EXPECT_EQ(terminal.integer("SELECT COUNT(*) FROM TBLSTOKLAR WHERE KARTNO < 0"), 0);
  EXPECT_EQ(terminal.integer("SELECT COUNT(*) FROM TBLSTOKLAR WHERE STOKKODU = 'OTHER'"), 1);

  terminal.exec("DROP TRIGGER FAIL_UNIT");
  // The failed save used up no number, so the retry gets -1 again.
  const NewStockNumbers numbers = saveNewStockCard(terminal.db(), card("YS-1", "123"));
  EXPECT_EQ(numbers.stock, -1);
}

}  // namespace
}  // namespace zt::mobile::ops
