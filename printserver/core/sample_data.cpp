/*
 * Builds fixed sample records and feeds them through the same wire encoders and data builders a
 * real job uses. The movement and invoice samples are first encoded into a byte block and then
 * decoded, so a preview also passes through the block layout a terminal's job has.
 */
#include "printserver/core/sample_data.h"

#include "common/bytes.h"
#include "common/invoice_print_job.h"
#include "common/record_layout.h"
#include "printserver/core/job_data.h"

namespace zt::print {
namespace {

wire::TPrnFaturaSatirRec invoiceLine(const char* name, const char* unit, const char* code,
                                     float vatRate, float price, float quantity) {
  wire::TPrnFaturaSatirRec line;
  line.CINSI = name;
  line.BIRIMADI = unit;
  line.STOKKODU = code;
  line.KDV = vatRate;
  line.FIYATI = price;
  line.MIKTARI = quantity;
  // The line's VAT amount is derived from the other inputs, e.g. 50 × 2 × 18 / 100 = 18 for the
  // first sample line.
  line.KDVT = price * quantity * vatRate / 100;
  return line;
}

wire::TPrnDepoSatirRec movementLine(const char* name, const char* unit, const char* code,
                                    float factor, float quantity, float price) {
  // Unlike invoiceLine, nothing is derived here; each value is stored as given.
  wire::TPrnDepoSatirRec line;
  line.CINSI = name;
  line.BIRIMADI = unit;
  line.STOKKODU = code;
  line.CARPAN = factor;
  line.MIKTARI = quantity;
  line.FIYATI = price;
  return line;
}

}  // namespace

wire::TPrnEtiketRec designerSampleLabel() {
  return {.STOKKODU = "STOKKODU",
          .CINSI = "CİNSİ",
          .BARKOD = "8691234567890",
          .BIRIMADI = "ADET",
          .KDV = 8,
          .FIYATI = 125000,
          .CARPAN = 1};
}

wire::TPrnEtiketRec testLabel() {
  return {.STOKKODU = "Stok Kodu",
          .CINSI = "Cinsi",
          .BARKOD = "8691234567890",
          .BIRIMADI = "KĞ",
          .KDV = 8,
          .FIYATI = 12.45f,
          .CARPAN = 2.01f};
}

ReportData sampleLabelData() {
  return labelData(designerSampleLabel());
}

ReportData testLabelData() {
  return labelData(testLabel());
}

ReportData sampleWarehouseMovementData() {
  Bytes block;
  // The lines are encoded with appendRecords and handed over as a block, so warehouseMovementData
  // decodes them exactly as it would a terminal's.
  wire::appendRecords(block, std::vector<wire::TPrnDepoSatirRec>{
                                 movementLine("Beyaz Peynir 1 Kg", "KG", "P-001", 1, 12, 95.5f),
                                 movementLine("Çay 1000 Gr", "KOLİ", "C-014", 12, 3, 1140),
                                 movementLine("Ayran 200 ml", "ADET", "A-203", 1, 48, 7.25f),
                                 movementLine("Şeker 5 Kg", "ÇUVAL", "S-500", 10, 2, 820),
                             });
  return warehouseMovementData("Merkez Depo", "Araç 34 ZT 101", "Ali Yılmaz", block);
}

ReportData sampleInvoiceData() {
  wire::InvoicePrintJob job;
  job.customer.FIRMAKODU = "C-0042";
  job.customer.FIRMAADI = "Özgür Gıda";
  job.customer.FIRMAUNVANI = "Özgür Gıda Pazarlama Ltd. Şti.";
  job.customer.VERGIDAIRESI = "Kadıköy";
  job.customer.VERGINOSU = "1234567890";
  job.customer.ADRES = "Moda Cad. No: 5 Kadıköy İstanbul";
  job.customer.BAKIYE = 1250.75f;
  job.header.KOD1 = "BAYİ";
  job.header.DEPO = "Merkez Depo";
  job.header.BELGENO = "ZT-2024-000123";
  job.header.TARIH = 45458.0;  // 15.06.2024
  // Amounts chosen to be exact in single precision, so the slots and the lines agree exactly.
  job.lines = {
      invoiceLine("Beyaz Peynir 1 Kg", "KG", "P-001", 18, 50, 2),       // 100, VAT 18
      invoiceLine("Kaşar Peyniri 500 Gr", "ADET", "P-017", 18, 75, 4),  // 300, VAT 54
      invoiceLine("Çay 1000 Gr", "ADET", "C-014", 8, 25, 4),            // 100, VAT 8
      invoiceLine("Ayran 200 ml", "ADET", "A-203", 8, 2.5f, 20),        // 50, VAT 4
  };
  // The VAT slots add the lines by rate: 100 + 300 = 400 at 18 % gives 72, and 100 + 50 = 150 at 8
  // % gives 12.
  job.vat[0] = {400, 18, 72};
  job.vat[1] = {150, 8, 12};
  // The totals are the sums of the slots: 400 + 150 = 550 net and 72 + 12 = 84 VAT.
  job.header.NETTOPLAM = 550;
  job.header.KDVT = 84;
  Bytes block;
  // Encoding the job and decoding it again with invoiceData runs the whole block path, not only
  // the data builder.
  wire::appendBlock(block, job);
  ReportData data;
  invoiceData(block, data);
  return data;
}

ReportData sampleData(PrintKind kind) {
  // Every kind is listed so a new enumerator shows up in this switch; the invoice kinds break out
  // to the shared invoice sample, as does any value outside the enum.
  switch (kind) {
    case PrintKind::Label:
      return sampleLabelData();
    case PrintKind::WarehouseMovement:
      return sampleWarehouseMovementData();
    case PrintKind::SalesInvoice:
    case PrintKind::PurchaseInvoice:
    case PrintKind::SalesWaybill:
    case PrintKind::PurchaseWaybill:
    case PrintKind::SalesReturn:
    case PrintKind::PurchaseReturn:
      break;
  }
  return sampleInvoiceData();
}

}  // namespace zt::print
