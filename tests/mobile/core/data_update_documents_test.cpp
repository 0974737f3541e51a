// What the main menu's data update does with the documents on the terminal: unsent ones of the
// checked kinds refuse the update, integrated ones may be deleted before the file is recreated.
#include <gtest/gtest.h>

#include <string>

#include "fake_download_server.h"
#include "update_terminal.h"

namespace zt::mobile::update_test {
namespace {

// One case per document header table: `blocks` says whether unsent rows of that table must refuse
// the update, and `module` is the kind name the refusal message must quote. It is left empty for
// kinds that never produce the message.
struct BlockingCase {
  const char* table;
  const char* module;
  bool blocks;
};

class UnsentDocumentsCheck : public testing::TestWithParam<BlockingCase> {};

TEST_P(UnsentDocumentsCheck, CheckedKindsRefuseTheUpdateWithTheirCount) {
  FakeDownloadServer server;
  UpdateTerminal terminal(server.port());
  const std::string table = GetParam().table;
  // Of the three headers, the one with ENTEGRE 1 is integrated, while 0 and NULL both count as
  // unsent, which is why the expected message says 2, not 1.
  terminal.exec("INSERT INTO " + table + "(KARTNO, ENTEGRE) VALUES(1, 0)");
  terminal.exec("INSERT INTO " + table + "(KARTNO, ENTEGRE) VALUES(2, NULL)");
  terminal.exec("INSERT INTO " + table + "(KARTNO, ENTEGRE) VALUES(3, 1)");
  // A stock row that a refused update must leave in place, showing no table was replaced.
  terminal.exec("INSERT INTO TBLSTOKLAR(KARTNO) VALUES(1)");

  const bool ran = terminal.menuUpdate();

  // menuUpdate reports true exactly when the kind does not block.
  EXPECT_EQ(ran, !GetParam().blocks);
  if (GetParam().blocks) {
    const auto messages = terminal.feedback().messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, "Hata");
    EXPECT_EQ(messages[0].second, std::string("Entegre Edilmemiş\r\r2 ADET ") + GetParam().module +
                                      "\r\rVar. Güncelleme Yapılamaz");
    // The refusal comes before any request, so the server received no line at all.
    EXPECT_TRUE(server.lines().empty());
    EXPECT_EQ(terminal.rows("TBLSTOKLAR"), 1);
  } else {
    // For the two non-blocking tables, unsent rows do not stop the update, and the stock download
    // is asked for as usual.
    EXPECT_TRUE(server.received("GETSTOK"));
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnsentDocumentsCheck,
                         testing::Values(BlockingCase{"TBLSATFATBASLIK", "SATIŞ FATURASI", true},
                                         BlockingCase{"TBLSATFATIADEBASLIK", "SATIŞ İADE FATURASI",
                                                      true},
                                         BlockingCase{"TBLALIRSBASLIK", "ALIŞ İRSALİYESİ", true},
                                         BlockingCase{"TBLDEPOKABULBASLIK", "DEPO KABUL", true},
                                         BlockingCase{"TBLCARIGIRIS", "TAHSİLAT", true},
                                         BlockingCase{"TBLALSIPBASLIK", "", false},
                                         BlockingCase{"TBLSTOKHAREKETBASLIK", "", false}));

// Two count rows share the name 'RAF 1' yet give a count of 1, so counts are counted per distinct
// SAYIMADI. SAYIM is reported even though an unsent sales invoice also exists, so counts are
// checked before invoices.
TEST(UnsentDocumentsCheck, CountsAreCountedByCountNameAndTheFirstKindIsReported) {
  FakeDownloadServer server;
  UpdateTerminal terminal(server.port());
  terminal.exec("INSERT INTO TBLSAYIM(SAYIMADI, ENTEGRE) VALUES('RAF 1', 0), ('RAF 1', 0)");
  terminal.exec("INSERT INTO TBLSATFATBASLIK(KARTNO, ENTEGRE) VALUES(1, 0)");

  const auto unsent = firstUnsentDocuments(terminal.dm());

  ASSERT_TRUE(unsent.has_value());
  EXPECT_EQ(unsent->module, "SAYIM");
  EXPECT_EQ(unsent->count, 1);
}

// An integrated and an unsent sales invoice (lines on their KARTNO) and an integrated
// collection with a cheque.
void writeDocuments(UpdateTerminal& terminal) {
  // Invoice 1 is integrated and invoice 2 is not; each line points at its header through FATURAID
  // = KARTNO.
  terminal.exec("INSERT INTO TBLSATFATBASLIK(KARTNO, ENTEGRE) VALUES(1, 1), (2, 0)");
  terminal.exec("INSERT INTO TBLSATFATHAREKET(FATURAID, MIKTARI) VALUES(1, 5), (2, 6)");
  terminal.exec("INSERT INTO TBLCARIGIRIS(KARTNO, ENTEGRE) VALUES(4, 1)");
  // The cheque belongs to collection 4 through BASLIKID.
  terminal.exec("INSERT INTO TBLCEKGIRIS(BASLIKID, BANKA) VALUES(4, 'X')");
  terminal.exec("INSERT INTO TBLSAYIM(SAYIMADI, ENTEGRE) VALUES('RAF', 1)");
}

TEST(DeleteIntegratedDocuments, OnlyIntegratedDocumentsGoAndTheirLinesWithThem) {
  FakeDownloadServer server;
  UpdateTerminal terminal(server.port());
  writeDocuments(terminal);

  deleteIntegratedDocuments(terminal.dm());

  // Only the unsent invoice 2 and its line survive; the integrated collection, its cheque and the
  // integrated count are all gone.
  EXPECT_EQ(terminal.text("SELECT GROUP_CONCAT(KARTNO) FROM TBLSATFATBASLIK"), "2");
  EXPECT_EQ(terminal.text("SELECT GROUP_CONCAT(FATURAID) FROM TBLSATFATHAREKET"), "2");
  EXPECT_EQ(
      terminal.rows("TBLCARIGIRIS") + terminal.rows("TBLCEKGIRIS") + terminal.rows("TBLSAYIM"), 0);
  // The deletion leaves no transaction open on the connection.
  EXPECT_FALSE(terminal.db().inTransaction());
}

TEST(DeleteIntegratedDocuments, TheMenuUpdateRecreatesTheFileWhenNothingUnsentIsLeft) {
  FakeDownloadServer server;
  UpdateTerminal terminal(server.port());
  terminal.exec("INSERT INTO TBLSATFATBASLIK(KARTNO, ENTEGRE) VALUES(1, 1)");
  terminal.exec("INSERT INTO TBLBANKALAR(BANKAADI) VALUES('Bir Banka')");  // never downloaded

  // The integrated invoice is deleted first; with nothing unsent left, the file is then recreated,
  // which the emptied TBLBANKALAR shows.
  ASSERT_TRUE(terminal.menuUpdate({.deleteIntegrated = true}));

  EXPECT_TRUE(terminal.db().connected());
  EXPECT_EQ(terminal.rows("TBLBANKALAR"), 0);  // a new file
  EXPECT_EQ(terminal.value("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index'"), 30);
}

TEST(DeleteIntegratedDocuments, UnsentOrdersKeepTheFileFromBeingRecreated) {
  FakeDownloadServer server;
  UpdateTerminal terminal(server.port());
  terminal.exec("INSERT INTO TBLSATFATBASLIK(KARTNO, ENTEGRE) VALUES(1, 1)");
  // An unsent header of this kind does not refuse the update (see the parameterised cases), but it
  // stops the recreation while the integrated invoice is still deleted.
  terminal.exec("INSERT INTO TBLALSIPBASLIK(KARTNO, ENTEGRE) VALUES(3, 0)");

  ASSERT_TRUE(terminal.menuUpdate({.deleteIntegrated = true}));

  EXPECT_EQ(terminal.rows("TBLALSIPBASLIK"), 1);
  EXPECT_EQ(terminal.rows("TBLSATFATBASLIK"), 0);
  EXPECT_TRUE(
      terminal.feedback().sawStatus("Gönderilmemiş belgeler var, Database yeniden oluşturulmadı"));
}

}  // namespace
}  // namespace zt::mobile::update_test
