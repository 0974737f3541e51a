// The invoice print job built from a document stored in a real terminal database, and the VAT
// slots that summarise its lines.
#include "mobile/printing/invoice_print_job.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "common/little_endian.h"
#include "common/wire_date.h"
#include "common/wire_text.h"
#include "stored_invoice.h"

namespace zt::mobile::printing {
namespace {

using test::StoredInvoice;

// Expected invoice line; the discount fields ISK1 and ISKT keep their defaults unless a test sets
// them afterwards.
wire::TPrnFaturaSatirRec line(std::string name, std::string unit, std::string code,
                              std::string barcode, float vatRate, float vatAmount, float price,
                              float quantity) {
  wire::TPrnFaturaSatirRec l;
  l.CINSI = std::move(name);
  l.BIRIMADI = std::move(unit);
  l.STOKKODU = std::move(code);
  l.BARKOD = std::move(barcode);
  l.KDV = vatRate;
  l.KDVT = vatAmount;
  l.FIYATI = price;
  l.MIKTARI = quantity;
  return l;
}

class StoredInvoiceJob : public testing::Test {
 protected:
  StoredInvoice stored_;
  // Kind 0 is the sales invoice, whose tables StoredInvoice fills with addDocument.
  const DocumentKind& sales_ = documentKind(0);
};

TEST_F(StoredInvoiceJob, CustomerAndHeaderComeFromTheDocumentAndItsMasterData) {
  stored_.addDocument(sales_);
  const wire::InvoicePrintJob job = storedInvoiceJob(stored_.db(), sales_, StoredInvoice::kKartno);

  wire::TPrnCariRec customer;
  customer.FIRMAKODU = "C-5";
  customer.FIRMAADI = "Ak Market";
  customer.FIRMAUNVANI = "Ak Market Gıda Ltd. Şti.";
  customer.VERGIDAIRESI = "Kadıköy";
  customer.TCKIMLIKNO = "11111111110";
  customer.VERGINOSU = "0123456789";
  customer.ADRES = "Moda Cad. 1, İstanbul";
  customer.BAKIYE = 350.5f;
  // The customer record, balance included, comes from the master data the document points to.
  EXPECT_EQ(job.customer, customer);

  wire::TPrnFaturaBaslikRec header;
  header.KOD1 = "Rota 1";
  header.KOD2 = "Peşin";
  header.DEPO = "Merkez Depo";       // warehouse 3, not 4
  header.BELGENO = "A-0007";         // not the other document's
  header.KULLANICI = "Ayşe Öztürk";  // staff member 4 of the document
  header.TARIH = wire::toWireDate({2026, 3, 14, 0, 0, 0, 0});
  header.SAAT = wire::toWireDate({2026, 3, 14, 9, 26, 53, 0});  // recorded, not printed, time
  header.ISK1Y = 5;
  header.ISK2Y = 2;
  header.ISK1T = 11.5f;
  header.ISK2T = 4.37f;
  header.KDVT = 30;
  header.NETTOPLAM = 220;  // TUTARI 250 less VAT 30
  header.SATIRISKONTOSU = 6.5f;
  EXPECT_EQ(job.header, header);
  // A reprint names the user who reprints it.
  EXPECT_EQ(
      storedInvoiceJob(stored_.db(), sales_, StoredInvoice::kKartno, "Veli Can").header.KULLANICI,
      "Veli Can");
}

// Lines stay in document order and are not merged by unit: S-3 water appears twice, with 6 and 2;
// each line takes its stock code and its unit's first barcode, such as ...028 for S-1's KOLİ.
TEST_F(StoredInvoiceJob, LinesInLineOrderWithStockCodeAndTheUnitsFirstBarcode) {
  stored_.addDocument(sales_);
  const wire::InvoicePrintJob job = storedInvoiceJob(stored_.db(), sales_, StoredInvoice::kKartno);

  wire::TPrnFaturaSatirRec tea = line("Çay 1000 g", "ADET", "S-1", "8690000000011", 18, 18, 50, 2);
  // The tea line is worth 50 × 2 = 100 and carries ISK1 10 and ISKT 10.
  tea.ISK1 = 10;
  tea.ISKT = 10;
  const wire::TPrnFaturaSatirRec water =
      line("Su 0,5 L", "ADET", "S-3", "8690000000042", 0, 0, 2.5f, 6);
  wire::TPrnFaturaSatirRec water2 = water;
  water2.MIKTARI = 2;
  const std::vector<wire::TPrnFaturaSatirRec> expected = {
      tea,
      water,
      line("Şeker", "ADET", "S-2", "8690000000035", 8, 8, 25, 4),
      line("Çay 1000 g", "KOLİ", "S-1", "8690000000028", 18, 9, 50, 1),
      water2,
  };
  EXPECT_EQ(job.lines, expected);
}

// A slot's base is VAT amount × 100 / rate: the 18 % lines give 18 × 100 / 18 + 9 × 100 / 18 = 150
// with VAT 27, and the 8 % line gives 100 with VAT 8.
TEST_F(StoredInvoiceJob, VatSlotsOfTheLinesWithTheZeroRateKeepingBaseZero) {
  stored_.addDocument(sales_);
  const wire::InvoicePrintJob job = storedInvoiceJob(stored_.db(), sales_, StoredInvoice::kKartno);
  // 18 % from lines 0 and 3, the 0 % rate of lines 1 and 4 (its slot looks unused), 8 % line 2.
  const std::array<wire::TPrnKdvRec, wire::kInvoiceVatSlots> expected = {{
      {150, 18, 27},
      {0, 0, 0},
      {100, 8, 8},
      {0, 0, 0},
      {0, 0, 0},
  }};
  EXPECT_EQ(job.vat, expected);
}

TEST_F(StoredInvoiceJob, TheFilledStretchesGoOnTheWireWhereThePrintServerSkipsThem) {
  stored_.addDocument(sales_);
  const wire::InvoicePrintJob job = storedInvoiceJob(stored_.db(), sales_, StoredInvoice::kKartno);
  Bytes block;
  wire::appendBlock(block, job);
  // The block is the fixed prefix followed by 556 bytes for each of the five lines.
  ASSERT_EQ(block.size(), wire::kInvoicePrintJobPrefix + 5 * 556u);

  const auto text64At = [&](std::size_t offset) {
    return wire::readWireText(ByteView(block).subspan(offset, wire::kText64.bytes()));
  };
  // Customer and header each hold a 64-byte text at 520, the header starting 1296 bytes in; SAAT
  // is a little-endian double at header offset 664.
  EXPECT_EQ(text64At(520), "11111111110");         // customer TCKIMLIKNO
  EXPECT_EQ(text64At(1296 + 520), "Ayşe Öztürk");  // header KULLANICI
  EXPECT_EQ(wire::loadF64(block.data() + 1296 + 664), job.header.SAAT);
  EXPECT_EQ(text64At(wire::kInvoicePrintJobPrefix + 390), "8690000000011");  // first line BARKOD

  // Reading the block back must give every part of the job unchanged.
  const auto back = wire::readInvoicePrintJob(block);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->customer, job.customer);
  EXPECT_EQ(back->header, job.header);
  EXPECT_EQ(back->vat, job.vat);
  EXPECT_EQ(back->lines, job.lines);
}

TEST_F(StoredInvoiceJob, MissingMasterDataLeavesTextsEmptyButKeepsTheNumbers) {
  // CARIID 99, DEPOID 98 and PERSONELID 97 match no master rows.
  stored_.exec(
      "INSERT INTO TBLSATFATBASLIK (CARIID, TUTARI, BELGENO, TARIH, DEPOID, PERSONELID, KDV, "
      "KAYITTARIHI, KARTNO) VALUES (99, 11.8, 'B-1', '2026-03-15', 98, 97, 1.8, "
      "'2026-03-15 10:00:00', 3)");
  stored_.addLine(sales_, 3, {96, 77, 1, 18, 1.8, 10, 0, 0, 0});

  const wire::InvoicePrintJob job = storedInvoiceJob(stored_.db(), sales_, 3);
  EXPECT_EQ(job.customer, wire::TPrnCariRec{});
  EXPECT_EQ(job.header.DEPO, "");
  EXPECT_EQ(job.header.KULLANICI, "");
  EXPECT_EQ(job.header.BELGENO, "B-1");
  // Numbers still come from the header itself: TUTARI 11.8 less KDV 1.8 gives NETTOPLAM 10.
  EXPECT_FLOAT_EQ(job.header.NETTOPLAM, 10);
  ASSERT_EQ(job.lines.size(), 1u);
  EXPECT_EQ(job.lines[0], line("", "", "", "", 18, 1.8f, 10, 1));
}

TEST_F(StoredInvoiceJob, AnUnknownDocumentIsAClearError) {
  stored_.addDocument(sales_);
  // Kind 1 keeps its documents in other tables: number 7 exists only among the sales invoices.
  for (const auto& [kind, kartno] : {std::pair{0, 99}, std::pair{1, 7}}) {
    try {
      storedInvoiceJob(stored_.db(), documentKind(kind), kartno);
      // ADD_FAILURE rather than FAIL, so the loop still tries the next pair.
      ADD_FAILURE() << "kind " << kind << " number " << kartno << " did not throw";
    } catch (const UnknownDocument& e) {
      // The message must name both the number and the header table searched.
      EXPECT_NE(std::string(e.what()).find(std::to_string(kartno)), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(documentKind(kind).headerTable()), std::string::npos)
          << e.what();
    }
  }
}

struct VatCase {
  const char* name;
  std::vector<std::pair<float, float>> lines;  // rate, VAT amount
  std::array<wire::TPrnKdvRec, wire::kInvoiceVatSlots> slots;
};

TEST(InvoiceVatSlots, SummariseTheLinesByRate) {
  // Base per slot is amount × 100 / rate: 18 + 9 + 0.18 at 18 % gives 100 + 50 + 1 = 151; the
  // sixth distinct rate (26) is dropped but a later 8 % line still adds to its slot; rates below 1
  // keep base 0 yet take a slot.
  const VatCase cases[] = {
      {"no lines", {}, {}},
      {"one rate on several lines adds amounts and bases",
       {{18, 18}, {18, 9}, {18, 0.18f}},
       {{{151, 18, 27.18f}}}},
      {"slots open in line order",
       {{8, 8}, {18, 18}, {1, 1}, {8, 4}},
       {{{150, 8, 12}, {100, 18, 18}, {100, 1, 1}}}},
      {"a sixth rate is left out, known rates still add",
       {{1, 1}, {8, 8}, {18, 18}, {20, 20}, {10, 10}, {26, 26}, {8, 8}, {26, 1}},
       {{{100, 1, 1}, {200, 8, 16}, {100, 18, 18}, {100, 20, 20}, {100, 10, 10}}}},
      {"a rate below 1 keeps base 0 on every line and still takes a slot",
       {{0.5f, 0.05f}, {0.5f, 0.05f}, {0, 0}, {0, 0}, {18, 18}},
       {{{0, 0.5f, 0.1f}, {0, 0, 0}, {100, 18, 18}}}},
      {"zero-rate slots count towards the five",
       {{0, 0}, {0.5f, 0}, {1, 1}, {8, 8}, {18, 18}, {20, 20}},
       {{{0, 0, 0}, {0, 0.5f, 0}, {100, 1, 1}, {100, 8, 8}, {100, 18, 18}}}},
  };
  for (const VatCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<wire::TPrnFaturaSatirRec> lines;
    for (const auto& [rate, amount] : c.lines)
      lines.push_back(line("", "", "", "", rate, amount, 0, 1));
    const auto slots = invoiceVatSlots(lines);
    for (std::size_t i = 0; i < slots.size(); ++i) {
      SCOPED_TRACE(i);
      // A 0 % line cannot take its base from amount × 100 / rate, so MATRAH must still be a
      // number.
      EXPECT_FALSE(std::isnan(slots[i].MATRAH));
      EXPECT_FLOAT_EQ(slots[i].MATRAH, c.slots[i].MATRAH);
      EXPECT_FLOAT_EQ(slots[i].KDV, c.slots[i].KDV);
      EXPECT_FLOAT_EQ(slots[i].KDVTUTARI, c.slots[i].KDVTUTARI);
    }
  }
}

}  // namespace
}  // namespace zt::mobile::printing
