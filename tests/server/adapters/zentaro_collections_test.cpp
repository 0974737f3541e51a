/*
 * Tests how ReadCariIslem posts a collection block into ZENTARO tables. The block holds a header,
 * payment lines, cheques, notes and cards. The header becomes one TBLCARIGIRIS row, and each kept
 * payment line becomes a TBLCARIGIRISDETAY row numbered by SIRANO. Cheques, notes and cards also
 * get their own rows, tied to their detail line by SIRANO and a portfolio number. Builder
 * functions fill the records with quotes and Turkish letters, and bytesOf encodes a block in wire
 * form. The tests cover document numbering with module prefixes and reservations, customer
 * balances, zero amounts, rejection of malformed blocks, and the failure file written when a batch
 * fails inside a PostingFrame.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/collection_block.h"
#include "common/wire_date.h"
#include "server/adapters/posting_frame.h"
#include "zentaro_test_fixture.h"

namespace zt::test {
namespace {

// One date serves as the collection date, the card transaction date and the cheque issue date, so
// the expected YIL 2026 and AY 4 follow from it.
const double kCollectionDate = wire::toWireDate({2026, 4, 2, 0, 0, 0, 0});

wire::TCariGirisSatirRec paymentLine(std::int32_t islem, double amount) {
  wire::TCariGirisSatirRec line;
  line.ISLEM = islem;
  line.TUTAR = amount;
  return line;
}

// Only the number and amount vary between cheques. The drawer's name has an apostrophe to test
// quoting in TBLCEKGIRIS.
wire::TCekRec cheque(const std::string& number, double amount) {
  wire::TCekRec record;
  record.BANKA = "Ziraat";
  record.SUBE = "Konak";
  record.HESAPNO = "123";
  record.BELGENO = number;
  record.KESIDEYERI = "İzmir";
  record.KESIDEEDEN = "Ahmet O'Neil";
  record.CIROEDEN = "Şule";
  record.TUTARI = amount;
  record.VADE = wire::toWireDate({2026, 6, 30, 0, 0, 0, 0});
  record.KESIDETARIHI = kCollectionDate;
  return record;
}

// The card names its bank as text only and leaves BANKAID unset. The first test expects
// TBLVISAGIRIS.BANKA 3, the KARTNO of the bank with that name inserted in SetUp.
wire::TKrediKartiRec card(double amount) {
  wire::TKrediKartiRec record;
  record.BANKA = "Garanti";
  record.KARTADI = "Bonus";
  record.KARTNOSU = "4000********0001";
  record.BELGENO = "SL-9";
  record.ONAYKODU = "AB12";
  record.TUTARI = amount;
  record.TAKSITSAYISI = 3;
  record.ISLEMTARIHI = kCollectionDate;
  record.SONKULLANMATARIHI = wire::toWireDate({2028, 1, 31, 0, 0, 0, 0});
  return record;
}

// The caller supplies the header total, and the block starts with no lines. BELGENO is left empty,
// so numbering comes from the adapter.
wire::CollectionBlock collection(double total) {
  wire::CollectionBlock block;
  block.header.TUTARI = total;
  block.header.CARIID = 1;
  block.header.PERSONELID = 2;
  block.header.KASA = 1;
  block.header.ACIKLAMA = "Tahsilat 'nakit' ve çek";
  block.header.OZELKOD1 = "Ö1";
  block.header.TARIH = kCollectionDate;
  block.header.KAYITTARIHI = wire::toWireDate({2026, 4, 2, 16, 5, 0, 0});
  return block;
}

Bytes bytesOf(const wire::CollectionBlock& block) {
  Bytes bytes;
  wire::appendBlock(bytes, block);
  return bytes;
}

class ZentaroCollectionTest : public ZentaroAdapterTest {
 protected:
  void SetUp() override {
    ZentaroAdapterTest::SetUp();
    // BAKIYE 999 deliberately disagrees with the 1000 debit in TBLCARIDEVIR. The expected final
    // balance of 1000 - 650 shows the balance is recomputed, not adjusted from the stored 999.
    exec(
        "Insert Into TBLCARI (KARTNO, FIRMAKODU, FIRMAADI, DELETED, BAKIYE) Values (1, N'C1', "
        "N'Müşteri', 0, 999)");
    exec("Insert Into TBLCARIDEVIR (CARIID, BORC, ALACAK) Values (1, 1000, 0)");
    exec("Insert Into TBLBANKALAR (KARTNO, BANKAADI) Values (3, N'Garanti')");
  }
};

TEST_F(ZentaroCollectionTest, CashChequesAndCardBecomeNumberedDetailRows) {
  auto block = collection(100 + 200 + 300 + 50);
  // Lines with ISLEM 1 pair with the cheques in order and the ISLEM 3 line pairs with the card.
  // The ISLEM 0 cash line gets no portfolio number.
  block.lines = {paymentLine(0, 100), paymentLine(1, 200), paymentLine(1, 300), paymentLine(3, 50)};
  block.cheques = {cheque("Ç-1", 200), cheque("Ç-2", 300)};
  block.cards = {card(50)};
  adapter().ReadCariIslem(0, bytesOf(block));

  // With no BELGENO and no module prefix, the header gets B00000001 and card number 1.
  EXPECT_EQ(rows("Select KARTNO, BELGENO, CARIID, KASA, PERSONELID, ACIKLAMA, OZELKOD1, YIL, AY "
                 "From TBLCARIGIRIS"),
            (std::vector<std::string>{"1|B00000001|1|1|2|Tahsilat 'nakit' ve çek|Ö1|2026|4"}));
  EXPECT_EQ(number("Select TUTARI From TBLCARIGIRIS"), 650);
  // Detail rows here start at SIRANO 1. Cheques are numbered B00000001 and B00000002, and the card
  // has its own counter, so it also starts at B00000001.
  EXPECT_EQ(rows("Select SIRANO, ISLEM, PORTFOYNO, BASLIKID From TBLCARIGIRISDETAY Order By "
                 "SIRANO"),
            (std::vector<std::string>{"1|0||1", "2|1|B00000001|1", "3|1|B00000002|1",
                                      "4|3|B00000001|1"}));
  // Each cheque row repeats the SIRANO of the detail line it belongs to.
  EXPECT_EQ(rows("Select PORTFOYNO, BELGENO, KESIDEEDEN, SIRANO, BASLIKID From TBLCEKGIRIS "
                 "Order By PORTFOYNO"),
            (std::vector<std::string>{"B00000001|Ç-1|Ahmet O'Neil|2|1",
                                      "B00000002|Ç-2|Ahmet O'Neil|3|1"}));
  EXPECT_EQ(dateTime("Select VADE From TBLCEKGIRIS Where SIRANO = 2"),
            wire::toWireDate({2026, 6, 30, 0, 0, 0, 0}));
  EXPECT_EQ(rows("Select BANKA, KARTADI, TAKSITSAYISI, SIRANO From TBLVISAGIRIS"),
            (std::vector<std::string>{"3|Bonus|3|4"}));
  EXPECT_EQ(number("Select BAKIYE From TBLCARI Where KARTNO = 1"), 1000 - 650);
}

TEST_F(ZentaroCollectionTest, EmptyDocumentNumberTakesTheModulePrefix) {
  // Only the prefix stored for MODULID 9 is used by collections; the 'SF' row for module 12 must
  // not appear.
  exec("Insert Into TBLBELGEBASLIKLARI (MODULID, BASLIK) Values (9, N'TH'), (12, N'SF')");
  auto block = collection(10);
  block.lines = {paymentLine(0, 10)};
  adapter().ReadCariIslem(0, bytesOf(block));
  EXPECT_EQ(text("Select BELGENO From TBLCARIGIRIS"), "TH00000001");
  // A reservation of card 20 and TH00000007 pushes both counters past it. The second posting is
  // therefore expected as card 21 with TH00000008, not 2 and TH00000002.
  exec("Insert Into IDRESERV (MODULID, KARTNO, BELGENO) Values (9, 20, N'TH00000007')");
  adapter().ReadCariIslem(0, bytesOf(block));
  EXPECT_EQ(rows("Select KARTNO, BELGENO From TBLCARIGIRIS Order By KARTNO"),
            (std::vector<std::string>{"1|TH00000001", "21|TH00000008"}));
}

TEST_F(ZentaroCollectionTest, GivenDocumentNumberAndOtherPaymentAreKept) {
  auto block = collection(30);
  block.header.BELGENO = "MK'01";
  // Only the ISLEM 7 line appears among the expected detail rows; the ISLEM 9 line leaves none.
  // The header's given BELGENO must be kept even though it contains a quote.
  block.lines = {paymentLine(7, 30), paymentLine(9, 5)};
  block.lines[0].ACIKLAMA = "Havale Ş'";
  adapter().ReadCariIslem(0, bytesOf(block));
  EXPECT_EQ(text("Select BELGENO From TBLCARIGIRIS"), "MK'01");
  EXPECT_EQ(rows("Select SIRANO, ISLEM, ACIKLAMA From TBLCARIGIRISDETAY"),
            (std::vector<std::string>{"1|7|Havale Ş'"}));
}

TEST_F(ZentaroCollectionTest, NotesAndCardsWithABankNumberGetTheirOwnPortfolioRows) {
  // An existing note portfolio MUST be read as B00000009 from another header, so the new note is
  // numbered B00000010. The card keeps its own counter and gets B00000001.
  exec("Insert Into TBLSENETGIRIS (BASLIKID, PORTFOYNO) Values (77, N'B00000009')");
  auto block = collection(120);
  block.lines = {paymentLine(2, 70), paymentLine(3, 50)};
  wire::TSenetRec note;
  note.KESIDEEDEN = "Gül'ün Dükkânı";
  note.BELGENO = "S-1";
  note.SEHIR = "Muğla";
  note.ADRES1 = "Çarşı Cd. 'No:1'";
  note.TUTARI = 70;
  note.VADE = wire::toWireDate({2026, 9, 1, 0, 0, 0, 0});
  block.notes = {note};
  block.cards = {card(50)};
  // With BANKAID 5 set, the card row stores 5 even though the name "Garanti" would resolve to bank
  // 3.
  block.cards[0].BANKAID = 5;
  adapter().ReadCariIslem(0, bytesOf(block));
  EXPECT_EQ(rows("Select SIRANO, ISLEM, PORTFOYNO From TBLCARIGIRISDETAY Order By SIRANO"),
            (std::vector<std::string>{"1|2|B00000010", "2|3|B00000001"}));
  EXPECT_EQ(rows("Select PORTFOYNO, KESIDEEDEN, BELGENO, SEHIR, ADRES1, SIRANO From "
                 "TBLSENETGIRIS Where BASLIKID = 1"),
            (std::vector<std::string>{"B00000010|Gül'ün Dükkânı|S-1|Muğla|Çarşı Cd. 'No:1'|1"}));
  EXPECT_EQ(number("Select TUTARI From TBLSENETGIRIS Where BASLIKID = 1"), 70);
  EXPECT_EQ(integer("Select BANKA From TBLVISAGIRIS"), 5);
}

TEST_F(ZentaroCollectionTest, ZeroAmountPostsNothing) {
  // A total of zero with a single zero line must not create a header row.
  auto block = collection(0);
  block.lines = {paymentLine(0, 0)};
  adapter().ReadCariIslem(0, bytesOf(block));
  EXPECT_EQ(integer("Select COUNT(*) From TBLCARIGIRIS"), 0);
}

// The cheque fails after the collection's header and cash line went in: inside the posting
// frame the failure is raised, nothing stays, and the batch is in the failure file.
TEST_F(ZentaroCollectionTest, FailingBatchIsRaisedInsideThePostingFrameAndWrittenToTheFailureFile) {
  // Dropping the cheque table lets the header and cash line insert before the cheque insert fails.
  // The PostingFrame must then roll everything back, raise FailedBatch instead of the database
  // error, and write ZENTARO_HATA.SQL. That file starts with a "-- Tarih: " line and holds the
  // failed batch, including its date format setting.
  exec("DROP TABLE TBLCEKGIRIS");
  auto block = collection(300);
  block.lines = {paymentLine(0, 100), paymentLine(1, 200)};
  block.cheques = {cheque("Ç-1", 200)};
  {
    adapters::PostingFrame frame(adapter());
    EXPECT_THROW(adapter().ReadCariIslem(0, bytesOf(block)), adapters::FailedBatch);
  }
  EXPECT_EQ(integer("Select COUNT(*) From TBLCARIGIRIS"), 0);
  EXPECT_EQ(integer("Select COUNT(*) From TBLCARIGIRISDETAY"), 0);
  std::ifstream in(folder() / "ZENTARO_HATA.SQL", std::ios::binary);
  ASSERT_TRUE(in);
  const std::string content((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(content.rfind("-- Tarih: ", 0), 0u);
  EXPECT_NE(content.find("TBLCEKGIRIS"), std::string::npos);
  EXPECT_NE(content.find("Set DateFormat DMY"), std::string::npos);
}

// A count that does not match what follows would read cheque bytes as payment lines.
TEST_F(ZentaroCollectionTest, ABlockThatDoesNotAddUpIsRefusedWhole) {
  auto block = collection(300);
  block.lines = {paymentLine(0, 100), paymentLine(1, 200)};
  block.cheques = {cheque("Ç-1", 200)};
  Bytes bytes = bytesOf(block);
  const Bytes exact = bytes;
  // The real count is 2. Counts of 1, 3 and 5 would shift where the cheque bytes are read, so each
  // must throw invalid_argument before anything is posted.
  for (const std::int32_t lines : {1, 3, 5}) {
    bytes = exact;
    // The header is the first recordSize bytes. It is decoded, given a wrong HAREKETSAYISI,
    // re-encoded and copied back over the start, leaving the rest of the bytes unchanged.
    auto header = wire::decodeRecord<wire::TCariGirisBaslikRec>(
        ByteView(bytes).first(wire::recordSize<wire::TCariGirisBaslikRec>));
    header.HAREKETSAYISI = lines;
    Bytes head;
    wire::appendRecord(head, header);
    std::copy(head.begin(), head.end(), bytes.begin());
    EXPECT_THROW(adapter().ReadCariIslem(0, bytes), std::invalid_argument) << lines;
  }
  bytes = exact;
  // One trailing byte beyond a well-formed block must also be refused.
  bytes.push_back(0);
  EXPECT_THROW(adapter().ReadCariIslem(0, bytes), std::invalid_argument);
  EXPECT_EQ(integer("Select COUNT(*) From TBLCARIGIRIS"), 0);
  // The same exact bytes then post normally, with 2 detail rows. This shows the refused attempts
  // left no header, counter or partial rows behind.
  adapter().ReadCariIslem(0, exact);
  EXPECT_EQ(integer("Select COUNT(*) From TBLCARIGIRISDETAY"), 2);
}

}  // namespace
}  // namespace zt::test
