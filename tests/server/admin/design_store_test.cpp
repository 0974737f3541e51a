// The hand-held printer designs in ZtUNISERVER.DB: the code lists the design screen offers and
// the rows of one design, which always carry that design's number.
#include "server/admin/rules/design_store.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <tuple>

#include "server/admin/rules/design_field_codes.h"
#include "support/test_paths.h"

namespace zt::admin {
namespace {

// Designs 0 to 4 share one 59-code list and differ only in caption, while design 5 has its own 17
// codes. Each case checks the caption, the length and the codes at positions 0, 3 and count - 1,
// so a list that grows, shrinks or changes at either end fails here.
TEST(DesignFieldCodes, EachDesignHasItsCaptionAndItsList) {
  struct Case {
    int design;
    const char* caption;
    std::size_t count;
    DesignFieldCode first;
    DesignFieldCode fourth;
    DesignFieldCode last;
  };
  const Case cases[] = {
      {0,
       "Fatura Dizayn",
       59,
       {0, "Fatura Satır Sayısı"},
       {53, "Satır Boş Bırak"},
       {209, "5. Özet Kullanıcı Tanımlı"}},
      {1,
       "İade Fatura Dizayn",
       59,
       {0, "Fatura Satır Sayısı"},
       {53, "Satır Boş Bırak"},
       {209, "5. Özet Kullanıcı Tanımlı"}},
      {2,
       "İrsaliye Dizayn",
       59,
       {0, "Fatura Satır Sayısı"},
       {53, "Satır Boş Bırak"},
       {209, "5. Özet Kullanıcı Tanımlı"}},
      {3,
       "Sipariş Dizayn",
       59,
       {0, "Fatura Satır Sayısı"},
       {53, "Satır Boş Bırak"},
       {209, "5. Özet Kullanıcı Tanımlı"}},
      {4,
       "Fiş Dizayn",
       59,
       {0, "Fatura Satır Sayısı"},
       {53, "Satır Boş Bırak"},
       {209, "5. Özet Kullanıcı Tanımlı"}},
      {5, "Tahsilat Dizayn", 17, {3, "Firma Kodu"}, {6, "Adres"}, {44, "Teslim Eden"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.design);
    EXPECT_EQ(designCaption(c.design), c.caption);
    const auto codes = designFieldCodes(c.design);
    ASSERT_EQ(codes.size(), c.count);
    // Each pair holds a reference to the case's own DesignFieldCode, so the expected values come
    // straight from the table above. c.count - 1 picks the last entry: 58 for the documents and 16
    // for collection.
    for (const auto& [index, expected] :
         {std::pair<std::size_t, const DesignFieldCode&>{0, c.first},
          {3, c.fourth},
          {c.count - 1, c.last}}) {
      EXPECT_EQ(codes[index].code, expected.code);
      EXPECT_EQ(codes[index].caption, expected.caption);
    }
    // No code twice: the drop-down maps codes to rows one to one.
    std::set<int> distinct;
    for (const auto& entry : codes) distinct.insert(entry.code);
    // If any code were listed twice, the set would hold fewer entries than the list.
    EXPECT_EQ(distinct.size(), codes.size());
  }
  // The collection list in its own order.
  std::vector<int> collection;
  // Only the first, fourth and last codes were checked above, so here the whole collection order
  // is pinned. It is not ascending (47 and 48 come before 12), so the list must keep this order
  // rather than be sorted.
  for (const auto& entry : designFieldCodes(5)) collection.push_back(entry.code);
  EXPECT_EQ(collection,
            (std::vector<int>{3, 4, 5, 6, 9, 10, 11, 47, 48, 12, 43, 26, 49, 50, 46, 45, 44}));
}

TEST(DesignFieldCodes, ANumberOutsideTheSixDesignsIsRefused) {
  // -1 and 6 are the nearest numbers on either side of the valid 0 to 5. Caption and list throw
  // invalid_argument, while isDesignFieldCode answers false instead of throwing.
  for (const int design : {-1, 6}) {
    EXPECT_THROW(designCaption(design), std::invalid_argument);
    EXPECT_THROW(designFieldCodes(design), std::invalid_argument);
    EXPECT_FALSE(isDesignFieldCode(design, 3));
  }
}

class DesignStoreTest : public testing::Test {
 protected:
  // Rows straight from the table: (PRNTYPE, ISLEM, PRNDATA) by ID.
  std::vector<std::tuple<int, int, std::string>> table() {
    // table() opens its own connection to the designs file instead of going through DesignStore,
    // so the checks see exactly what was stored: rows of every design, with PRNTYPE as written.
    core::TsqliteDM store;
    store.ConnectToDB(core::TsqliteDM::storePath(home.path(), core::StoreFile::Designs));
    std::vector<std::tuple<int, int, std::string>> rows;
    auto q = store.query("SELECT PRNTYPE, ISLEM, PRNDATA FROM TBLPRINTER ORDER BY ID");
    while (q.next()) {
      rows.emplace_back(static_cast<int>(q.integer("PRNTYPE")),
                        static_cast<int>(q.integer("ISLEM")), q.text("PRNDATA"));
    }
    return rows;
  }
  // Writes a row without DesignStore's checks, to set up rows the store would refuse or rewrite,
  // and returns the new row's ID for later updates.
  std::int64_t insertRaw(int prnType, int code, const std::string& data) {
    core::TsqliteDM store;
    store.ConnectToDB(core::TsqliteDM::storePath(home.path(), core::StoreFile::Designs));
    store.query("INSERT INTO TBLPRINTER (PRNTYPE, ISLEM, PRNDATA) VALUES (?1, ?2, ?3)")
        .bind(1, prnType)
        .bind(2, code)
        .bind(3, std::string_view(data))
        .execute();
    return store.lastInsertId();
  }

  // gtest builds a fresh fixture for each test, so every test starts with its own empty directory
  // and designs file.
  zt::test::TempDir home;
};

TEST_F(DesignStoreTest, RowsAreAddedEditedAndDeletedForTheirDesignOnly) {
  // Two stores share one file, and rows() of each returns only its own design's rows, so order
  // sees a and c but not b.
  DesignStore order(home.path(), 3);
  DesignStore invoice(home.path(), 0);
  const auto a = order.addRow(4, "Firma(1,2,30,0)");
  const auto b = invoice.addRow(0, "(0,40,0,0)");
  const auto c = order.addRow(16, "Miktar(1,10,8,2)");
  ASSERT_EQ(order.rows().size(), 2u);
  EXPECT_EQ(order.rows()[0].id, a);
  EXPECT_EQ(order.rows()[1].fieldCode, 16);
  EXPECT_EQ(invoice.rows()[0].id, b);

  // After a is edited and c deleted, the table holds one design-3 row with the new code and text,
  // plus the untouched design-0 row, in ID order.
  order.updateRow(a, 5, "Ünvan(1,3,30,0)");
  order.deleteRow(c);
  EXPECT_EQ(table(), (std::vector<std::tuple<int, int, std::string>>{{3, 5, "Ünvan(1,3,30,0)"},
                                                                     {0, 0, "(0,40,0,0)"}}));
}

TEST_F(DesignStoreTest, EveryWriteSetsTheDesignNumberAgain) {
  // A row that came from another design (or was stored without one).
  const auto copied = insertRaw(1, 14, "Cinsi(1,1,20,0)");
  // The row was stored with PRNTYPE 1, yet the design-3 store accepts the update by ID and writes
  // PRNTYPE 3 together with the new text.
  DesignStore order(home.path(), 3);
  order.updateRow(copied, 14, "Cinsi(1,1,24,0)");
  EXPECT_EQ(table(), (std::vector<std::tuple<int, int, std::string>>{{3, 14, "Cinsi(1,1,24,0)"}}));
}

TEST_F(DesignStoreTest, RefusedChangesWriteNothing) {
  DesignStore collection(home.path(), 5);
  DesignStore invoice(home.path(), 0);
  // kept is the only row written; each refused change below must leave it exactly as it is.
  const auto kept = collection.addRow(44, "Teslim(1,1,20,0)");
  // One character over kDesignDataMaxLength, the limit the store checks.
  const std::string tooLong(kDesignDataMaxLength + 1, 'x');
  struct Case {
    const char* name;
    std::function<void()> change;
  };
  // By the collection list checked above, 0 and 27 are not collection codes. IDs kept + 100 do not
  // exist, since kept is the only row.
  const Case cases[] = {
      {"a document code on the collection design", [&] { collection.addRow(0, "x"); }},
      {"a collection code on a document design", [&] { invoice.addRow(43, "x"); }},
      {"an unknown code", [&] { invoice.addRow(99, "x"); }},
      {"an edit to a code the design lacks", [&] { collection.updateRow(kept, 27, "x"); }},
      {"text longer than the column", [&] { collection.updateRow(kept, 44, tooLong); }},
      {"an edit of a row that is gone", [&] { collection.updateRow(kept + 100, 44, "x"); }},
      {"a delete of a row that is gone", [&] { collection.deleteRow(kept + 100); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case must throw DesignRuleError itself; any other exception type fails the case.
    EXPECT_THROW(c.change(), DesignRuleError);
  }
  // Only kept remains, unchanged, so no refused call left a partial write behind.
  EXPECT_EQ(table(), (std::vector<std::tuple<int, int, std::string>>{{5, 44, "Teslim(1,1,20,0)"}}));
}

TEST_F(DesignStoreTest, ALineAreaReachingPastThePageIsRefusedWithWhatFits) {
  // A 40-row page whose lines start at row 12 (the last line field's row), each two rows deep.
  DesignStore invoice(home.path(), 0);
  invoice.addRow(0, "(40)");
  invoice.addRow(16, "(22,13,6,2)");
  invoice.addRow(14, "(1,12,20,0)");
  const auto height = invoice.addRow(2, "(26)");  // the last line starts on row 38, ends on 39
  struct Case {
    const char* name;
    std::function<void()> change;
  };
  // Each case overflows by a different route. Area 27 ends on row 40. A 39-row page has row 38 as
  // its last row. The last two move the line start from row 12 down to row 14.
  const Case cases[] = {
      {"an area one row too high", [&] { invoice.updateRow(height, 2, "(27)"); }},
      {"a shorter page", [&] { invoice.addRow(0, "(39)"); }},
      {"a line field further down", [&] { invoice.addRow(26, "(30,14,9,2)"); }},
      {"the line area moved down", [&] { invoice.addRow(12, "(1,14,3,0)"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.change();
      ADD_FAILURE() << "accepted";
    } catch (const DesignRuleError& e) {
      // Whichever field was changed, the refusal message carries the text "Hareket Satır Sayısı".
      EXPECT_NE(std::string(e.what()).find("Hareket Satır Sayısı"), std::string::npos) << e.what();
    }
  }
  // Still four rows: none of the refused adds of page or line fields was written.
  EXPECT_EQ(table().size(), 4u);
  // The lambda yields an empty string when no exception comes, so the find below then fails the
  // test.
  const std::string message = [&] {
    try {
      invoice.updateRow(height, 2, "(40)");
    } catch (const DesignRuleError& e) {
      return std::string(e.what());
    }
    return std::string();
  }();
  // The message gives the largest area that fits: 26 here, that is 40 rows of page minus start row
  // 12 minus the two rows of the last line.
  EXPECT_NE(message.find("en fazla 26"), std::string::npos) << message;

  // Within the page everything goes, and the collection design has no line area.
  EXPECT_NO_THROW(invoice.updateRow(height, 2, "(20)"));
  EXPECT_NO_THROW(invoice.addRow(26, "(30,14,9,2)"));
  DesignStore collection(home.path(), 5);
  // Row 70 would pass any 40-row page, yet the collection design takes it, having no line area to
  // check.
  EXPECT_NO_THROW(collection.addRow(12, "(1,70,3,0)"));
}

TEST_F(DesignStoreTest, ADesignAlreadyPastThePageCanBeMendedStepByStep) {
  // Stored before the check existed: page 20, lines from row 10, area 30.
  insertRaw(0, 0, "(20)");
  insertRaw(0, 14, "(1,10,20,0)");
  const auto height = insertRaw(0, 2, "(30)");
  DesignStore invoice(home.path(), 0);
  // The design already overflows, yet adding a row that does not touch the lines is still
  // accepted.
  EXPECT_NO_THROW(invoice.addRow(4, "(1,0,30,0)"));                     // unrelated to the lines
  // Each change is compared with the area stored now: 15 is below 30 and accepted, then 16 is
  // above the stored 15 and refused, and 9 fits.
  EXPECT_NO_THROW(invoice.updateRow(height, 2, "(15)"));                // closer to the page
  EXPECT_THROW(invoice.updateRow(height, 2, "(16)"), DesignRuleError);  // further again
  EXPECT_NO_THROW(invoice.updateRow(height, 2, "(9)"));                 // within it
}

TEST_F(DesignStoreTest, TheLengthLimitCountsCharactersNotBytes) {
  DesignStore invoice(home.path(), 0);
  std::string turkish;
  // Each 'ş' is two bytes in UTF-8 but one character, so this string at full length is accepted
  // although its byte count is twice the limit.
  for (std::size_t i = 0; i < kDesignDataMaxLength; ++i) turkish += "ş";  // two bytes each
  EXPECT_NO_THROW(invoice.addRow(14, turkish));
  // A character beyond the first plane takes two units on the wire.
  std::string emoji(kDesignDataMaxLength - 1, 'x');
  // kDesignDataMaxLength - 1 letters plus this one character make kDesignDataMaxLength characters,
  // but kDesignDataMaxLength + 1 units, one past the limit.
  emoji += "\xF0\x9F\x98\x80";
  EXPECT_THROW(invoice.addRow(14, emoji), DesignRuleError);
}

TEST_F(DesignStoreTest, ADesignNumberOutsideTheSixDoesNotOpen) {
  // The constructor keeps the same 0 to 5 bound as designCaption and throws invalid_argument
  // outside it.
  EXPECT_THROW(DesignStore(home.path(), 6), std::invalid_argument);
  EXPECT_THROW(DesignStore(home.path(), -1), std::invalid_argument);
}

}  // namespace
}  // namespace zt::admin
