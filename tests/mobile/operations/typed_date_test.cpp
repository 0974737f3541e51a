// Dates typed on the document and collection screens: only days the office's database can hold
// (SQL Server datetime: 01.01.1753 to 31.12.9999) are taken, so a mistyped year never saves a
// document that the office then cannot post.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document_terminal.h"
#include "mobile/operations/collection.h"
#include "mobile/operations/collection_items.h"
#include "mobile/operations/collection_save.h"

namespace zt::mobile::ops::test {
namespace {

// Each date lies just outside the range or far before it, written in both the dotted and the ISO
// form.
constexpr const char* kOutOfRange[] = {"15.12.0026", "31.12.1752", "0001-01-01", "01.01.0999"};
// The two bounds themselves, which must be accepted.
constexpr const char* kAtTheEdges[] = {"01.01.1753", "31.12.9999"};

// The refusal quotes the text as typed and then, after CRLF, gives the accepted range.
std::string refusal(const std::string& date) {
  return "'" + date +
         "' geçerli bir tarih değil\r\nTarih 01.01.1753 ile 31.12.9999 Arasında Olmalı";
}

TEST(TypedDates, ADocumentIsSavedOnlyWithADayTheOfficeCanHold) {
  DocumentTerminal terminal;
  terminal.addCatalogue();
  for (const char* date : kOutOfRange) {
    SCOPED_TRACE(date);
    auto ed = terminal.editor(0, DocumentTerminal::ozGida());
    // A scanned line gives the editor something to save. The feedback is then emptied so only the
    // save's own message is compared.
    ed->scanBarcode("8690000000011", "1", true);
    terminal.feedback().take();

    // A refused save returns no value instead of throwing.
    EXPECT_FALSE(ed->save({"D-1", date, "", "", false}, saveMoment()).has_value());

    // Exactly one message, titled "Hata", is shown for each refused date.
    EXPECT_EQ(terminal.feedback().take(), (std::vector<Message>{{"Hata", refusal(date)}}));
    // No header is written, so the refusal comes before anything reaches the database.
    EXPECT_EQ(terminal.rows("TBLSATFATBASLIK"), 0);
  }
  for (const char* date : kAtTheEdges) {
    SCOPED_TRACE(date);
    auto ed = terminal.editor(0, DocumentTerminal::ozGida());
    ed->scanBarcode("8690000000011", "1", true);
    // Both bounds save, and the next check reads them back.
    EXPECT_TRUE(ed->save({date, date, "", "", false}, saveMoment()).has_value());
  }
  // SUBSTR keeps the first ten characters, so the days are compared whatever time TARIH carries;
  // they are stored year first.
  EXPECT_EQ(terminal.text("SELECT GROUP_CONCAT(SUBSTR(TARIH, 1, 10)) FROM TBLSATFATBASLIK"),
            "1753-01-01,9999-12-31");
}

TEST(TypedDates, ACollectionAndItsItemsTakeOnlyDaysTheOfficeCanHold) {
  DocumentTerminal terminal;
  for (const char* date : kOutOfRange) {
    SCOPED_TRACE(date);
    // A cheque's due date in its dialog.
    TahsilatItem cheque = newItem(PaymentKind::Cheque, saveMoment());
    // The dialog's ten texts in field order: index 6 holds a valid date, and index 8 holds the one
    // under test.
    std::vector<std::string> texts = {"Ziraat",   "Kadıköy",    "123-4", "C-1", "Ali",
                                      "İstanbul", "01.03.2026", "Ayşe",  date,  "10"};
    try {
      // A bad date throws ItemFieldError carrying the index of the field to blame, 8 here, with
      // the same refusal text the document screen shows.
      writeItemTexts(cheque, texts);
      ADD_FAILURE() << "taken";
    } catch (const ItemFieldError& e) {
      EXPECT_EQ(e.field(), 8u);
      EXPECT_EQ(std::string(e.what()), refusal(date));
    }
    // The collection's own date on saving.
    Collection collection(DocumentTerminal::ozGida());
    TahsilatItem cash = newItem(PaymentKind::Cash, saveMoment());
    writeItemTexts(cash, {"10"});
    // The cash item is valid, so only the collection's own date can make the save throw.
    collection.add(cash, saveMoment());
    try {
      saveCollection(terminal.db(), collection, {date, "", {}}, terminal.rights, saveMoment());
      ADD_FAILURE() << "saved";
    } catch (const InputError& e) {
      EXPECT_EQ(std::string(e.what()), refusal(date));
    }
    // After every refused save, no TBLCARIGIRIS row exists.
    EXPECT_EQ(terminal.rows("TBLCARIGIRIS"), 0);
  }
  TahsilatItem cheque = newItem(PaymentKind::Cheque, saveMoment());
  // Both bounds in the cheque's two date fields, and the lower bound as the collection's date,
  // save one entry.
  writeItemTexts(cheque, {"Ziraat", "Kadıköy", "123-4", "C-1", "Ali", "İstanbul", "01.01.1753",
                          "Ayşe", "31.12.9999", "10"});
  Collection collection(DocumentTerminal::ozGida());
  collection.add(cheque, saveMoment());
  saveCollection(terminal.db(), collection, {"01.01.1753", "", {}}, terminal.rights, saveMoment());
  EXPECT_EQ(terminal.rows("TBLCARIGIRIS"), 1);
}

}  // namespace
}  // namespace zt::mobile::ops::test
