// Saving a document into the local tables: the rows as written, the balance per kind, the cash
// collection of a closed invoice, the serial list, and a save that fails part-way leaving nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "document_terminal.h"
#include "mobile/core/document_kinds.h"
#include "mobile/operations/number_display.h"
#include "mobile/operations/reports.h"

namespace zt::mobile::ops::test {
namespace {

// Rounds half away from zero to four decimals. For example, 109 / 1.08 = 100.925925… becomes
// 1009259.259, which rounds to 1009259 and gives 100.9259, the price stored for the first line.
double round4(double x) {
  return std::round(x * 10000) / 10000;
}

// Each test gets its own DocumentTerminal. SetUp fills it with the catalogue before the test body
// runs, so no table carries rows from another test.
class SaveTest : public testing::Test {
 protected:
  void SetUp() override { terminal.addCatalogue(); }

  // The row-count check is not fatal, so the caller still gets the result back whatever its size.
  // Any failure names the query that broke the rule.
  QueryResult row(const std::string& sql) {
    QueryResult r = terminal.db().query(sql);
    EXPECT_EQ(r.size(), 1u) << sql;
    return r;
  }

  DocumentTerminal terminal;
};

TEST_F(SaveTest, TheRowsAreWrittenAsTheDocumentHoldsThem) {
  // An existing header with card number 7 is in place, so the new document is expected to be
  // numbered 8.
  terminal.exec("INSERT INTO TBLSATFATBASLIK (KARTNO, BELGENO) VALUES (7, 'ESKI')");
  auto ed = terminal.editor(0, DocumentTerminal::akMarket());
  // 109 with 8 % VAT in price list 2, three of them; then 11 at 18 % with 10 % off.
  EntryState state = ed->scanBarcode("8690000000035", "1", false);
  // The quantity 3 is entered against the item's barcode that the quantity path put back into the
  // barcode field.
  ed->enterQuantity(state.barcodeText, "3");
  ed->scanBarcode("8690000000011", "1", true);
  LineChanges discount;
  discount.discount1 = "10";
  // A 10 % first discount on the second line gives 11 × 0.10 = 1.1, which is later seen as both
  // SATIRISKONTOSU and the line's ISKONTOTOPLAMI.
  ASSERT_TRUE(ed->editLine(1, discount));
  // The footer discounts of 5 % and 2 % compound: the second applies to what is left after the
  // first, as s1 and s2 below trace.
  ASSERT_TRUE(ed->setFooterDiscounts("5", "2"));

  // The document number and both special codes carry an apostrophe and Turkish letters, so the
  // checks below prove they are stored exactly as typed.
  const std::optional<SavedDocument> saved =
      ed->save({"A'B-Ş1", "05.03.2026", "Müdür'ün", "ğüşöçı İ", false}, saveMoment());
  // On failure, the first shown message is printed, since that is where the save reports its
  // reason.
  ASSERT_TRUE(saved.has_value()) << (terminal.feedback().messages().empty()
                                         ? ""
                                         : terminal.feedback().messages().front().text);
  EXPECT_TRUE(terminal.feedback().messages().empty());
  EXPECT_EQ(saved->kartno, 8);
  // The serial key is the save moment written as yy mm dd hh mm ss plus milliseconds in four
  // digits: 26 03 14 09 26 53 0589.
  EXPECT_EQ(saved->serialKey, "2603140926530589");

  // The arithmetic by hand: the price as stored, the total in kuruş.
  const double price0 = round4(109 / 1.08);
  const double net0 = 3 * price0;
  const double net1 = 11 * 0.9;
  const double s0 = net0 + net1;
  const double s1 = s0 * 0.95;
  const double s2 = s1 * 0.98;
  // VAT is taken on each line's net after both footer discounts. For the first line that is net0 ×
  // 0.95 × 0.98 × 0.08.
  const double vat0 = net0 * 0.95 * 0.98 * 0.08;
  const double vat1 = net1 * 0.95 * 0.98 * 0.18;
  // The grand total is rounded to two decimals. round4 on it later only absorbs floating-point
  // noise.
  const double total = std::round((s2 + vat0 + vat1) * 100) / 100;

  const QueryResult h = row("SELECT * FROM TBLSATFATBASLIK WHERE KARTNO = 8");
  EXPECT_EQ(h.integer(0, "CARIID"), 5);
  EXPECT_NEAR(h.number(0, "TUTARI"), round4(total), 1e-9);
  EXPECT_EQ(h.text(0, "BELGENO"), "A'B-Ş1");
  EXPECT_EQ(h.text(0, "ACIKLAMA"), "");
  EXPECT_EQ(h.text(0, "TARIH"), "2026-03-05");
  EXPECT_EQ(h.integer(0, "ISKONTOTIP"), 1);
  EXPECT_EQ(h.number(0, "ALTISKONTO1Y"), 5);
  EXPECT_EQ(h.number(0, "ALTISKONTO2Y"), 2);
  // Each footer discount is stored as an amount, the drop it caused: s0 − s1 for the first and s1
  // − s2 for the second.
  EXPECT_NEAR(h.number(0, "ALTISKONTO1"), round4(s0 - s1), 1e-9);
  EXPECT_NEAR(h.number(0, "ALTISKONTO2"), round4(s1 - s2), 1e-9);
  EXPECT_NEAR(h.number(0, "SATIRISKONTOSU"), 1.1, 1e-9);
  EXPECT_EQ(h.text(0, "OZELKOD1"), "Müdür'ün");
  EXPECT_EQ(h.text(0, "OZELKOD2"), "ğüşöçı İ");
  EXPECT_EQ(h.text(0, "OZELKOD3"), "");
  // The fourth special code repeats the serial key, which ties the header to its serial list.
  EXPECT_EQ(h.text(0, "OZELKOD4"), "2603140926530589");
  EXPECT_EQ(h.text(0, "OZELKOD5"), "ZENTARO SEVKİYAT");
  EXPECT_EQ(h.integer(0, "DOVIZID"), 0);
  EXPECT_EQ(h.number(0, "KUR"), 1);
  EXPECT_EQ(h.integer(0, "DEPOID"), 3);
  EXPECT_EQ(h.integer(0, "PERSONELID"), 4);
  EXPECT_NEAR(h.number(0, "CARIDOVIZTUTARI"), round4(total), 1e-9);
  EXPECT_NEAR(h.number(0, "KDV"), round4(vat0 + vat1), 1e-9);
  EXPECT_EQ(h.integer(0, "AY"), 3);  // the document's month, not the day it was written
  EXPECT_EQ(h.integer(0, "YIL"), 2026);
  EXPECT_EQ(h.integer(0, "DELETED"), 0);
  // Both the record time and VADE take the save moment, not the document date of 05.03.
  EXPECT_EQ(h.text(0, "KAYITTARIHI"), "2026-03-14 09:26:53");
  EXPECT_EQ(h.text(0, "VADE"), "2026-03-14 09:26:53");
  // These flag columns must be written as 0, not left NULL.
  for (const char* zero : {"RECETE", "SENDSERVER", "ENTEGRE", "MASRAF"}) {
    EXPECT_FALSE(h.isNull(0, zero)) << zero;
    EXPECT_EQ(h.integer(0, zero), 0) << zero;
  }

  // The lines are ordered by ID, and SIRANO counts them from 0 in the order they were added.
  const QueryResult l = terminal.db().query("SELECT * FROM TBLSATFATHAREKET ORDER BY ID");
  ASSERT_EQ(l.size(), 2u);
  for (std::size_t n = 0; n < 2; ++n) {
    EXPECT_EQ(l.integer(n, "FATURAID"), 8);
    EXPECT_EQ(l.integer(n, "SIRANO"), static_cast<std::int64_t>(n));
    EXPECT_EQ(l.integer(n, "DOVIZID"), 0);
    EXPECT_EQ(l.number(n, "KUR"), 1);
    EXPECT_EQ(l.integer(n, "DEPOID"), 3);
    EXPECT_EQ(l.integer(n, "PERSONEL"), 4);
    // These text columns must be written as empty strings, not NULL.
    for (const char* empty : {"SERINO", "KOD1", "KOD2", "KOD3", "KOD4", "KOD5", "ACIKLAMA"}) {
      EXPECT_FALSE(l.isNull(n, empty)) << empty;
      EXPECT_EQ(l.text(n, empty), "") << empty;
    }
  }
  EXPECT_EQ(l.integer(0, "STOKID"), 2);
  EXPECT_EQ(l.integer(0, "BIRIMID"), 21);
  EXPECT_EQ(l.number(0, "MIKTARI"), 3);
  EXPECT_EQ(l.integer(0, "KDV"), 8);
  EXPECT_NEAR(l.number(0, "FIYATI"), 100.9259, 1e-9);
  EXPECT_NEAR(l.number(0, "KDVTUTARI"), round4(vat0), 1e-9);
  EXPECT_EQ(l.number(0, "ISKONTO1"), 0);
  EXPECT_EQ(l.number(0, "ISKONTOTOPLAMI"), 0);
  EXPECT_EQ(l.integer(1, "STOKID"), 1);
  EXPECT_EQ(l.integer(1, "BIRIMID"), 11);
  EXPECT_EQ(l.number(1, "FIYATI"), 11);
  EXPECT_EQ(l.number(1, "ISKONTO1"), 10);
  EXPECT_EQ(l.number(1, "ISKONTO2"), 0);
  EXPECT_NEAR(l.number(1, "ISKONTOTOPLAMI"), 1.1, 1e-9);
  EXPECT_NEAR(l.number(1, "KDVTUTARI"), round4(vat1), 1e-9);

  // Customer 5 starts at 100. An invoice that is not closed raises the balance by its total and
  // writes no cash collection.
  EXPECT_NEAR(terminal.balance(5), 100 + round4(total), 1e-9);
  EXPECT_EQ(terminal.rows("TBLCARIGIRIS"), 0);

  // The serial list under the document's key, last scanned first.
  const QueryResult list = row("SELECT ID, KOD, SEND FROM TBLFATURASERINOBASLIK");
  // The serial list header is keyed by the serial key, and SEND starts at 0.
  EXPECT_EQ(list.text(0, "KOD"), "2603140926530589");
  EXPECT_EQ(list.integer(0, "SEND"), 0);
  const QueryResult codes =
      terminal.db().query("SELECT BASLIKID, BARKOD FROM TBLFATURASERINODETAY ORDER BY ID");
  ASSERT_EQ(codes.size(), 2u);
  EXPECT_EQ(codes.text(0, "BARKOD"), "8690000000011");
  EXPECT_EQ(codes.text(1, "BARKOD"), "8690000000035");
  // Both codes hang under the single list header.
  EXPECT_EQ(codes.integer(0, "BASLIKID"), list.integer(0, "ID"));
  EXPECT_EQ(codes.integer(1, "BASLIKID"), list.integer(0, "ID"));
  // The save must not leave a transaction open on the connection.
  EXPECT_FALSE(terminal.db().inTransaction());
}

TEST_F(SaveTest, EachKindGoesIntoItsTablesAndMovesTheBalanceByItsSign) {
  // Each document kind is saved in turn against customer 6. The balance is read before every save,
  // so each step's change is checked on its own.
  for (int kind = 0; kind < kDocumentKindCount; ++kind) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    const DocumentKind& k = documentKind(kind);
    const double before = terminal.balance(6);
    auto ed = terminal.editor(kind, DocumentTerminal::ozGida());
    ed->scanBarcode("8690000000011", "1", true);
    // A second line is added by picking, so each line table must end up with two rows.
    ed->addPicked({{12, 1, 2}});
    const double total = ed->document().totals().total;
    ASSERT_GT(total, 0);
    ASSERT_TRUE(ed->save({"K-" + std::to_string(kind), "14.03.2026", "", "", false}, saveMoment())
                    .has_value());
    EXPECT_EQ(terminal.rows(k.headerTable()), 1);
    EXPECT_EQ(terminal.rows(k.lineTable()), 2);
    // Each kind has its own header table, so numbering starts at 1 in each and the lines point at
    // FATURAID 1.
    EXPECT_EQ(terminal.integer("SELECT KARTNO FROM " + k.headerTable()), 1);
    EXPECT_EQ(terminal.integer("SELECT COUNT(*) FROM " + k.lineTable() + " WHERE FATURAID = 1"), 2);
    // Kinds 0, 2 and 5 raise the balance by the rounded total. Kinds 1, 3 and 4 lower it. Any
    // other kind leaves it unchanged.
    const double expected = kind == 0 || kind == 2 || kind == 5   ? before + round4(total)
                            : kind == 1 || kind == 3 || kind == 4 ? before - round4(total)
                                                                  : before;
    EXPECT_NEAR(terminal.balance(6), expected, 1e-9);
  }
  // Only the scanned barcode enters a serial list; the picked line adds none. That gives one list
  // header and one code per saved document.
  EXPECT_EQ(terminal.rows("TBLFATURASERINOBASLIK"), kDocumentKindCount);
  EXPECT_EQ(terminal.rows("TBLFATURASERINODETAY"), kDocumentKindCount);
}

TEST_F(SaveTest, AClosedInvoiceWritesACashCollectionAndMovesTheBalanceBack) {
  // The existing collection numbered 4 makes the new one number 5. Its detail row is expected to
  // point at 5 through BASLIKID.
  terminal.exec("INSERT INTO TBLCARIGIRIS (KARTNO, ACIKLAMA) VALUES (4, 'önceki')");
  auto ed = terminal.editor(0, DocumentTerminal::ozGida());
  EntryState state = ed->scanBarcode("8690000000011", "1", false);
  // The quantity is typed with a decimal comma.
  ed->enterQuantity(state.barcodeText, "3,333");
  // 33,33 * 1,18 = 39,3294: owed and paid in kuruş, once.
  ASSERT_DOUBLE_EQ(ed->document().totals().total, 39.33);
  // The last header field ticks the invoice as closed, and that is what makes a cash collection
  // get written.
  ASSERT_TRUE(ed->save({"KF-1", "05.03.2026", "A", "B", true}, saveMoment()).has_value());

  const QueryResult c = row("SELECT * FROM TBLCARIGIRIS WHERE KARTNO = 5");
  // The collection's description is the document number followed by a backslash and "Tahsilat".
  // Its own document number stays empty.
  EXPECT_EQ(c.text(0, "ACIKLAMA"), "KF-1\\Tahsilat");
  EXPECT_EQ(c.text(0, "BELGENO"), "");
  EXPECT_EQ(c.text(0, "TARIH"), "2026-03-05");
  EXPECT_EQ(c.integer(0, "CARIID"), 6);
  EXPECT_EQ(c.integer(0, "PERSONELID"), 4);
  EXPECT_EQ(c.integer(0, "DOVIZID"), 0);
  EXPECT_EQ(c.number(0, "KUR"), 1);
  EXPECT_NEAR(c.number(0, "TUTARI"), 39.33, 1e-9);
  EXPECT_NEAR(c.number(0, "CARIDOVIZTUTARI"), 39.33, 1e-9);
  EXPECT_EQ(c.text(0, "OZELKOD1"), "A");
  EXPECT_EQ(c.text(0, "OZELKOD2"), "B");
  EXPECT_EQ(c.text(0, "KAYITTARIHI"), "2026-03-14 09:26:53");
  EXPECT_EQ(c.integer(0, "DELETED"), 0);
  EXPECT_EQ(c.integer(0, "YIL"), 2026);
  EXPECT_EQ(c.integer(0, "AY"), 3);
  EXPECT_EQ(c.integer(0, "SENDSERVER"), 0);
  EXPECT_EQ(c.integer(0, "ENTEGRE"), 0);
  // The collection goes into cash box 2.
  EXPECT_EQ(c.integer(0, "KASA"), 2);
  EXPECT_EQ(c.text(0, "NOTLAR"), "");

  const QueryResult d = row("SELECT * FROM TBLCARIGIRISDETAY");
  // The detail row is linked to the collection header through its card number, 5.
  EXPECT_EQ(d.integer(0, "BASLIKID"), 5);
  EXPECT_EQ(d.text(0, "PORTFOYNO"), "");
  EXPECT_EQ(d.text(0, "ACIKLAMA"), "NAKİT");
  EXPECT_EQ(d.text(0, "VADE"), "2026-03-05");
  EXPECT_NEAR(d.number(0, "TUTAR"), 39.33, 1e-9);
  EXPECT_EQ(d.integer(0, "DOVIZID"), 0);
  EXPECT_EQ(d.number(0, "KUR"), 1);
  EXPECT_EQ(d.integer(0, "SIRANO"), 0);
  EXPECT_EQ(d.integer(0, "STATUS"), 0);
  EXPECT_FALSE(d.isNull(0, "ISLEM"));
  EXPECT_EQ(d.integer(0, "ISLEM"), 0);

  // Raised by the invoice's total, lowered by the same amount: the invoice owes what the
  // collection paid.
  EXPECT_NEAR(terminal.balance(6), 0, 1e-9);
  EXPECT_NEAR(terminal.number("SELECT TUTARI FROM TBLSATFATBASLIK"), 39.33, 1e-9);
  EXPECT_NEAR(terminal.number("SELECT CARIDOVIZTUTARI FROM TBLSATFATBASLIK"), 39.33, 1e-9);

  // Only a sales invoice can be closed: a waybill ticked so writes no collection.
  auto waybill = terminal.editor(2, DocumentTerminal::ozGida());
  waybill->addPicked({{11, 1, 1}});
  ASSERT_TRUE(waybill->save({"IR-1", "05.03.2026", "", "", true}, saveMoment()).has_value());
  // The two rows are the one inserted first and the invoice's own collection, so the closed
  // waybill added none.
  EXPECT_EQ(terminal.rows("TBLCARIGIRIS"), 2);
  EXPECT_EQ(terminal.rows("TBLCARIGIRISDETAY"), 1);
  // The waybill raised the balance by its total, and no collection lowered it again.
  EXPECT_NEAR(terminal.balance(6), 11.8, 1e-9);
}

// Where a save is made to fail: each point runs after statements of the same save succeeded.
struct FailurePoint {
  // The case name, which also becomes the test's name.
  const char* what;
  // The SQL that creates the trigger named durdur, run after the lines are scanned and before the
  // save.
  const char* trigger;
  // Whether the save ticks the invoice as closed; only then do the collection tables get written.
  bool closedInvoice;
};

// Runs the same check once for each FailurePoint listed below.
class FailedSaveTest : public testing::TestWithParam<FailurePoint> {};

TEST_P(FailedSaveTest, LeavesNothingAndTheSameDocumentSavesOnceAfterwards) {
  // Each case builds its own terminal, so the trigger from one case never meets another.
  DocumentTerminal terminal;
  terminal.addCatalogue();
  auto ed = terminal.editor(0, DocumentTerminal::akMarket());
  ed->scanBarcode("8690000000011", "1", true);
  ed->scanBarcode("8690000000035", "1", true);
  const double total = ed->document().totals().total;
  terminal.exec(GetParam().trigger);

  const HeaderTexts header{"F-1", "14.03.2026", "", "", GetParam().closedInvoice};
  EXPECT_FALSE(ed->save(header, saveMoment()).has_value());
  const std::vector<Message> shown = terminal.feedback().take();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, "Hata");
  // Every trigger's abort text contains "durduruldu", so finding it shows the database's reason
  // reaches the user.
  EXPECT_NE(shown[0].text.find("durduruldu"), std::string::npos) << shown[0].text;
  // None of the six tables keeps a row from the failed attempt.
  for (const char* table : {"TBLSATFATBASLIK", "TBLSATFATHAREKET", "TBLCARIGIRIS",
                            "TBLCARIGIRISDETAY", "TBLFATURASERINOBASLIK", "TBLFATURASERINODETAY"}) {
    EXPECT_EQ(terminal.rows(table), 0) << table;
  }
  EXPECT_EQ(terminal.balance(5), 100);
  EXPECT_FALSE(terminal.db().inTransaction());
  // The editor still holds its lines and serial entries, so the same document can be saved again
  // without rescanning.
  EXPECT_EQ(ed->document().lines().size(), 2u);
  EXPECT_EQ(ed->document().serialEntries().size(), 2u);

  // Every case names its trigger durdur, so a single drop clears whichever one was made.
  terminal.exec("DROP TRIGGER durdur");
  const std::optional<SavedDocument> saved = ed->save(header, saveMoment());
  ASSERT_TRUE(saved.has_value());
  // Card number 1 shows the failed attempt used up no number.
  EXPECT_EQ(saved->kartno, 1);
  EXPECT_EQ(terminal.rows("TBLSATFATBASLIK"), 1);
  EXPECT_EQ(terminal.rows("TBLSATFATHAREKET"), 2);
  EXPECT_EQ(terminal.rows("TBLFATURASERINOBASLIK"), 1);
  EXPECT_EQ(terminal.rows("TBLFATURASERINODETAY"), 2);
  EXPECT_EQ(terminal.rows("TBLCARIGIRIS"), GetParam().closedInvoice ? 1 : 0);
  // When the invoice is closed, its collection takes the balance back down by the same total,
  // leaving it at 100.
  EXPECT_NEAR(terminal.balance(5), GetParam().closedInvoice ? 100 : 100 + round4(total), 1e-9);
  EXPECT_TRUE(terminal.feedback().messages().empty());
}

// The triggers abort in four places. One fires on the line with SIRANO 1, and one on any balance
// update. One fires on the collection detail row. The last fires on the second serial code, once
// the table holds a row.
INSTANTIATE_TEST_SUITE_P(
    Points, FailedSaveTest,
    testing::Values(
        FailurePoint{"second line",
                     "CREATE TRIGGER durdur BEFORE INSERT ON TBLSATFATHAREKET WHEN NEW.SIRANO = 1 "
                     "BEGIN SELECT RAISE(ABORT, 'ikinci satır durduruldu'); END",
                     false},
        FailurePoint{"balance",
                     "CREATE TRIGGER durdur BEFORE UPDATE OF BAKIYE ON TBLCARI "
                     "BEGIN SELECT RAISE(ABORT, 'bakiye durduruldu'); END",
                     false},
        FailurePoint{"cash collection line",
                     "CREATE TRIGGER durdur BEFORE INSERT ON TBLCARIGIRISDETAY "
                     "BEGIN SELECT RAISE(ABORT, 'tahsilat durduruldu'); END",
                     true},
        FailurePoint{"second serial code",
                     "CREATE TRIGGER durdur BEFORE INSERT ON TBLFATURASERINODETAY WHEN "
                     "(SELECT COUNT(*) FROM TBLFATURASERINODETAY) = 1 "
                     "BEGIN SELECT RAISE(ABORT, 'seri durduruldu'); END",
                     false}),
    [](const testing::TestParamInfo<FailurePoint>& point) {
      std::string name;
      // Spaces become underscores because test parameter names may only hold letters, digits and
      // underscores, so "second line" becomes second_line.
      for (const char* c = point.param.what; *c; ++c) name += *c == ' ' ? '_' : *c;
      return name;
    });

TEST_F(SaveTest, WorkLeftOpenOnTheConnectionIsCommittedNotRolledBackWithAFailedSave) {
  auto ed = terminal.editor(0, DocumentTerminal::akMarket());
  ed->scanBarcode("8690000000011", "1", true);
  ed->scanBarcode("8690000000035", "1", true);
  terminal.exec(
      "CREATE TRIGGER durdur BEFORE INSERT ON TBLSATFATHAREKET WHEN NEW.SIRANO = 1 "
      "BEGIN SELECT RAISE(ABORT, 'durduruldu'); END");
  // A transaction is opened on the terminal's own connection, with unrelated work left pending in
  // it.
  terminal.db().startTransaction();
  terminal.exec("INSERT INTO TBLCARI (KARTNO, FIRMAADI) VALUES (77, 'Başkasının İşi')");

  // The save fails at the second line, yet row 77 survives. The pending work was committed, while
  // the save's own rows are gone.
  EXPECT_FALSE(ed->save({"F-2", "14.03.2026", "", "", false}, saveMoment()).has_value());
  EXPECT_EQ(terminal.integer("SELECT COUNT(*) FROM TBLCARI WHERE KARTNO = 77"), 1);
  EXPECT_EQ(terminal.rows("TBLSATFATBASLIK"), 0);
  EXPECT_FALSE(terminal.db().inTransaction());

  // Also on disk: another connection sees it.
  LocalDatabase other;
  // A second connection opened on the same file proves the commit reached the database file.
  other.open(terminal.dm().databasePath());
  EXPECT_EQ(other.scalarInteger("SELECT COUNT(*) FROM TBLCARI WHERE KARTNO = 77"), 1);
  other.close();

  // And before a save that succeeds.
  terminal.exec("DROP TRIGGER durdur");
  // The same holds when the save succeeds: the pending row 78 is committed along with it.
  terminal.db().startTransaction();
  terminal.exec("INSERT INTO TBLCARI (KARTNO, FIRMAADI) VALUES (78, 'Başka')");
  ASSERT_TRUE(ed->save({"F-2", "14.03.2026", "", "", false}, saveMoment()).has_value());
  EXPECT_FALSE(terminal.db().inTransaction());
  EXPECT_EQ(terminal.integer("SELECT COUNT(*) FROM TBLCARI WHERE KARTNO IN (77, 78)"), 2);
}

TEST_F(SaveTest, DateTextsThatNameNoDayAreRefused) {
  auto ed = terminal.editor(0, DocumentTerminal::akMarket());
  ed->scanBarcode("8690000000011", "1", true);
  // The refused texts are impossible days, including 29 February in the non-leap year 2025. A
  // month of 13, an empty text, slashes and a word are refused too.
  for (const char* date : {"31.02.2026", "29.02.2025", "2026-13-01", "", "14/03/2026", "yarın"}) {
    SCOPED_TRACE(date);
    EXPECT_FALSE(ed->save({"T-1", date, "", "", false}, saveMoment()).has_value());
    const std::vector<Message> shown = terminal.feedback().take();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Hata");
    // The error message quotes the rejected text.
    EXPECT_NE(shown[0].text.find(date), std::string::npos) << shown[0].text;
  }
  EXPECT_EQ(terminal.rows("TBLSATFATBASLIK"), 0);
  EXPECT_EQ(terminal.balance(5), 100);

  // The ISO form is accepted with its surrounding spaces and is stored trimmed. 29 February is
  // valid because 2028 is a leap year.
  ASSERT_TRUE(ed->save({"T-1", " 2028-02-29 ", "", "", false}, saveMoment()).has_value());
  EXPECT_EQ(terminal.text("SELECT TARIH FROM TBLSATFATBASLIK"), "2028-02-29");
  EXPECT_EQ(terminal.integer("SELECT AY FROM TBLSATFATBASLIK"), 2);
  EXPECT_EQ(terminal.integer("SELECT YIL FROM TBLSATFATBASLIK"), 2028);
}

TEST_F(SaveTest, RecordTimesAreTheMomentOfTheSaveCutToTheSecond) {
  auto ed = terminal.editor(0, DocumentTerminal::akMarket());
  ed->scanBarcode("8690000000011", "1", true);
  // Just before the new year: the records must not move into it.
  const wire::CivilDateTime lastMoment{2026, 12, 31, 23, 59, 59, 700};
  const std::optional<SavedDocument> saved =
      ed->save({"Y-1", "31.12.2026", "", "", false}, lastMoment);
  ASSERT_TRUE(saved.has_value());
  // The 700 milliseconds show in the key as 0700.
  EXPECT_EQ(saved->serialKey, "2612312359590700");
  const QueryResult h = row("SELECT * FROM TBLSATFATBASLIK");
  // The fraction of a second is cut off, so the record stays at 23:59:59 instead of rounding into
  // 2027.
  EXPECT_EQ(h.text(0, "KAYITTARIHI"), "2026-12-31 23:59:59");
  EXPECT_EQ(h.text(0, "VADE"), "2026-12-31 23:59:59");
  EXPECT_EQ(h.text(0, "OZELKOD4"), "2612312359590700");
  EXPECT_EQ(h.integer(0, "AY"), 12);
  EXPECT_EQ(h.integer(0, "YIL"), 2026);
}

// A line shows the same amount on the document screen (quantity times the shown price) and in
// the report's "Detay" (read back from the saved line): a price typed with five decimals does
// not show 144,50 on one and 144,51 on the other.
TEST_F(SaveTest, TheReportShowsTheAmountsTheDocumentShowed) {
  auto ed = terminal.editor(0, DocumentTerminal::ozGida());
  ed->addPicked({{11, 1, 1}, {51, 5, 3}});
  // The typed prices carry more decimals than the screen shows.
  const char* prices[] = {"144,50496", "0,0049999"};
  for (std::size_t row = 0; row < 2; ++row) {
    LineChanges price;
    price.price = prices[row];
    ASSERT_TRUE(ed->editLine(row, price));
  }
  std::vector<std::string> shown;
  for (const TFaturaSatir& l : ed->document().lines()) {
    // The screen amount is quantity times the displayed price, formatted with two decimals.
    shown.push_back(formatPattern(l.Miktar * ed->document().displayedPrice(l), "#,#0.#0", {}));
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"144,51", "0,02"}));
  const std::optional<SavedDocument> saved =
      ed->save({"D-1", "14.03.2026", "", "", false}, saveMoment());
  ASSERT_TRUE(saved.has_value());
  std::vector<std::string> detail;
  // The report's amounts are read back from the saved lines of this document.
  for (const ReportLine& l : reportLines(terminal.db(), 3, saved->kartno)) {
    detail.push_back(formatPattern(l.amount, "#,#0.#0", {}));
  }
  EXPECT_EQ(detail, shown);
}

TEST_F(SaveTest, AnEmptyDocumentIsNotSaved) {
  auto ed = terminal.editor(0, DocumentTerminal::akMarket());
  // A document with no lines writes neither a header nor a serial list.
  EXPECT_FALSE(ed->save({"E-1", "14.03.2026", "", "", false}, saveMoment()).has_value());
  EXPECT_EQ(terminal.rows("TBLSATFATBASLIK"), 0);
  EXPECT_EQ(terminal.rows("TBLFATURASERINOBASLIK"), 0);
}

TEST_F(SaveTest, TheRiskLimitStopsOnlyWhatRaisesTheDebt) {
  TMusteri risky;
  risky.FirmaAdi = "Riskli";
  risky.KartNo = 9;
  risky.Bakiye = 900;
  risky.RiskLimiti = 1000;
  // The customer is stored with balance 900 and limit 1000, which leaves room for 100.
  terminal.addCustomer(risky);
  const Message refusal{"Hatalı İşlem", "Müşteri Risk Limiti Aşılmış\rSatış Yapılamaz\r"};
  struct Case {
    int kind;
    bool closedInvoice;
    bool saved;
  } const cases[] = {
      {0, false, false}, {2, false, false}, {5, false, false},  // 20 units: over 100 each
      {1, false, true},  {3, false, true},  {4, false, true},  {6, false, true},
      {7, false, true},  {0, true, true},   {2, true, false},  // only an invoice can be closed
  };
  // Each case opens a new editor for the same customer. A refused save adds no header row, and the
  // row count is compared per kind's table.
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind) + (c.closedInvoice ? " closed" : ""));
    auto ed = terminal.editor(c.kind, risky);
    ed->addPicked({{11, 1, 20}});
    ASSERT_GT(ed->document().totals().total, 100);
    const std::string table = documentKind(c.kind).headerTable();
    const std::int64_t before = terminal.rows(table);
    const bool saved =
        ed->save({"R", "14.03.2026", "", "", c.closedInvoice}, saveMoment()).has_value();
    EXPECT_EQ(saved, c.saved);
    EXPECT_EQ(terminal.rows(table), before + (c.saved ? 1 : 0));
    if (c.saved) {
      EXPECT_TRUE(terminal.feedback().take().empty());
    } else {
      // A refusal shows exactly one message, with its lines separated by carriage returns.
      EXPECT_EQ(terminal.feedback().take(), std::vector<Message>{refusal});
    }
  }

  // Up to the limit itself is allowed; the balance read again counts.
  risky.Bakiye = 882;
  auto atLimit = terminal.editor(0, risky);
  atLimit->addPicked({{11, 1, 10}});  // 118
  // The stored balance is raised to 890 after atLimit was opened with 882.
  terminal.exec("UPDATE TBLCARI SET BAKIYE = 890 WHERE KARTNO = 9");
  auto refreshed = terminal.editor(0, risky);
  refreshed->addPicked({{11, 1, 10}});
  // The refreshed editor reads 890, and 890 + 118 = 1008 is over the limit, so its save is
  // refused.
  refreshed->refreshBalance();
  EXPECT_EQ(refreshed->document().customer().Bakiye, 890);
  EXPECT_FALSE(refreshed->save({"R", "14.03.2026", "", "", false}, saveMoment()).has_value());
  EXPECT_EQ(terminal.feedback().take(), std::vector<Message>{refusal});
  // atLimit never re-read the balance, so it still checks 882 + 118 = 1000 and may save.
  EXPECT_TRUE(atLimit->save({"R", "14.03.2026", "", "", false}, saveMoment()).has_value());
}

}  // namespace
}  // namespace zt::mobile::ops::test
