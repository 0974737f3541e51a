/*
 * Builds the InvoicePrintJob that the layout prints, either from a document stored in the local
 * database (storedInvoiceJob) or from a document held in memory (documentInvoiceJob). Both hold
 * the database lock for the whole build. Both fill the customer, header and line records with
 * values narrowed to float. Both finish with invoiceVatSlots, which groups the lines by VAT rate
 * into the job's fixed array of slots. staffDisplayName is also called by the warehouse voucher
 * print.
 */
#include "mobile/printing/invoice_print_job.h"

#include <string>

#include "common/number_text.h"
#include "common/wire_date.h"
#include "mobile/core/document_kinds.h"
#include "mobile/core/local_database.h"
#include "mobile/operations/document_save.h"
#include "mobile/operations/trade_document.h"

namespace zt::mobile::printing {
namespace {

// Reads the column as a double and narrows it to float, the precision the print records carry.
float single(const QueryResult& rows, std::size_t row, std::string_view column) {
  return static_cast<float>(rows.number(row, column));
}

// No customer row returns a default record rather than an error. Otherwise the lowest-ID row is
// used.
wire::TPrnCariRec customerRecord(LocalDatabase& db, std::int64_t customer) {
  const QueryResult rows = db.query(
      "Select FIRMAKODU, FIRMAADI, FIRMAUNVANI, VERGIDAIRESI, VERGINO, ADRES, BAKIYE, TCKIMLIKNO "
      "from TBLCARI WHERE KARTNO = " +
      formatInteger(customer) + " ORDER BY ID LIMIT 1");
  wire::TPrnCariRec record;
  if (rows.empty()) return record;
  record.FIRMAKODU = rows.text(0, "FIRMAKODU");
  record.FIRMAADI = rows.text(0, "FIRMAADI");
  record.FIRMAUNVANI = rows.text(0, "FIRMAUNVANI");
  record.VERGIDAIRESI = rows.text(0, "VERGIDAIRESI");
  record.TCKIMLIKNO = rows.text(0, "TCKIMLIKNO");
  // The table column is VERGINO, while the record field is VERGINOSU.
  record.VERGINOSU = rows.text(0, "VERGINO");
  record.ADRES = rows.text(0, "ADRES");
  record.BAKIYE = single(rows, 0, "BAKIYE");
  return record;
}

std::vector<wire::TPrnFaturaSatirRec> lineRecords(LocalDatabase& db, const DocumentKind& kind,
                                                  std::int64_t kartno) {
  // A unit has one row per barcode; its first row gives the barcode, so no line is doubled.
  const QueryResult rows = db.query(
      "Select H.MIKTARI, H.KDV, H.KDVTUTARI, H.ISKONTO1, H.ISKONTO2, H.ISKONTO3, H.ISKONTO4, "
      "H.FIYATI, H.ISKONTOTOPLAMI,  (Select CINSI From TBLSTOKLAR WHERE KARTNO = H.STOKID LIMIT "
      "1) AS CINSI,  B.BIRIMADI, B.BARKOD,  (Select STOKKODU From TBLSTOKLAR WHERE KARTNO = "
      "B.STOKID LIMIT 1) AS STOKKODU  FROM " +
      kind.lineTable() +
      " H  LEFT OUTER JOIN TBLBIRIMLEREX B ON B.ID = (SELECT MIN(ID) FROM TBLBIRIMLEREX WHERE "
      "KARTNO = H.BIRIMID)  WHERE H.FATURAID = " +
      formatInteger(kartno) + " ORDER BY H.SIRANO, H.ID");
  std::vector<wire::TPrnFaturaSatirRec> lines;
  lines.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    wire::TPrnFaturaSatirRec line;
    line.CINSI = rows.text(i, "CINSI");
    line.BIRIMADI = rows.text(i, "BIRIMADI");
    line.STOKKODU = rows.text(i, "STOKKODU");
    line.BARKOD = rows.text(i, "BARKOD");
    line.ISK1 = single(rows, i, "ISKONTO1");
    line.ISK2 = single(rows, i, "ISKONTO2");
    line.ISK3 = single(rows, i, "ISKONTO3");
    line.ISK4 = single(rows, i, "ISKONTO4");
    line.ISKT = single(rows, i, "ISKONTOTOPLAMI");
    line.KDV = single(rows, i, "KDV");
    line.KDVT = single(rows, i, "KDVTUTARI");
    line.FIYATI = single(rows, i, "FIYATI");
    line.MIKTARI = single(rows, i, "MIKTARI");
    lines.push_back(std::move(line));
  }
  return lines;
}

std::string warehouseName(LocalDatabase& db, std::int64_t warehouse) {
  return db.scalarText("Select ACIKLAMA From TBLDEPOLAR WHERE KARTNO = " +
                       formatInteger(warehouse));
}

}  // namespace

std::array<wire::TPrnKdvRec, wire::kInvoiceVatSlots> invoiceVatSlots(
    const std::vector<wire::TPrnFaturaSatirRec>& lines) {
  // Value-initialised, so unused slots keep KDVTUTARI 0, and footerField skips such slots
  // entirely.
  std::array<wire::TPrnKdvRec, wire::kInvoiceVatSlots> slots{};
  // A slot of a 0 % rate has base 0, so the open slots are counted, not read off MATRAH.
  std::size_t open = 0;
  const auto base = [](const wire::TPrnFaturaSatirRec& line) {
    // The base is worked back from the VAT amount: KDVT 18 at KDV 18 gives 100. A rate under 1
    // gives base 0, which also avoids dividing by zero.
    return line.KDV < 1 ? 0.0f : 100.0f * line.KDVT / line.KDV;
  };
  for (const wire::TPrnFaturaSatirRec& line : lines) {
    std::size_t slot = 0;
    while (slot < open && slots[slot].KDV != line.KDV) ++slot;
    if (slot == open) {
      // Once every slot is open, a line with a further rate adds to no slot.
      if (open == slots.size()) continue;
      slots[slot].KDV = line.KDV;
      ++open;
    }
    slots[slot].KDVTUTARI += line.KDVT;
    slots[slot].MATRAH += base(line);
  }
  return slots;
}

wire::InvoicePrintJob storedInvoiceJob(LocalDatabase& db, const DocumentKind& kind,
                                       std::int64_t kartno,
                                       const std::optional<std::string>& userDisplayName) {
  // An unknown KARTNO throws UnknownDocument before anything else is read.
  auto guard = db.lock();  // one consistent view of header, lines and balance
  const QueryResult head = db.query(
      "Select CARIID, TUTARI, BELGENO, TARIH, ALTISKONTO1Y, ALTISKONTO2Y, ALTISKONTO1, "
      "ALTISKONTO2, SATIRISKONTOSU, OZELKOD1, OZELKOD2, DEPOID, PERSONELID, KDV, KAYITTARIHI "
      "From " +
      kind.headerTable() + " WHERE KARTNO = " + formatInteger(kartno) + " ORDER BY ID LIMIT 1");
  if (head.empty()) {
    throw UnknownDocument("no " + std::string(kind.caption) + " with terminal number " +
                          formatInteger(kartno) + " in " + kind.headerTable());
  }

  wire::InvoicePrintJob job;
  job.customer = customerRecord(db, head.integer(0, "CARIID"));

  wire::TPrnFaturaBaslikRec& h = job.header;
  h.KOD1 = head.text(0, "OZELKOD1");
  h.KOD2 = head.text(0, "OZELKOD2");
  h.DEPO = warehouseName(db, head.integer(0, "DEPOID"));
  h.BELGENO = head.text(0, "BELGENO");
  // A given userDisplayName replaces the staff name looked up from PERSONELID.
  h.KULLANICI =
      userDisplayName ? *userDisplayName : staffDisplayName(db, head.integer(0, "PERSONELID"));
  h.TARIH = head.date(0, "TARIH");
  // A reprint shows when the document was recorded, not when it is printed again.
  h.SAAT = head.date(0, "KAYITTARIHI");
  h.ISK1Y = single(head, 0, "ALTISKONTO1Y");
  h.ISK2Y = single(head, 0, "ALTISKONTO2Y");
  h.ISK1T = single(head, 0, "ALTISKONTO1");
  h.ISK2T = single(head, 0, "ALTISKONTO2");
  h.KDVT = single(head, 0, "KDV");
  // TUTARI includes VAT, so TUTARI 118 and KDV 18 give NETTOPLAM 100. The subtraction is done in
  // double before narrowing.
  h.NETTOPLAM = static_cast<float>(head.number(0, "TUTARI") - head.number(0, "KDV"));
  h.SATIRISKONTOSU = single(head, 0, "SATIRISKONTOSU");

  job.lines = lineRecords(db, kind, kartno);
  job.vat = invoiceVatSlots(job.lines);
  return job;
}

std::string staffDisplayName(LocalDatabase& db, std::int64_t personelId) {
  return db.scalarText(
      "Select TRIM(COALESCE(AD, '') || ' ' || COALESCE(SOYAD, '')) From TBLPERSONEL WHERE "
      "KARTNO = " +
      formatInteger(personelId));
}

wire::InvoicePrintJob documentInvoiceJob(LocalDatabase& db, const ops::TradeDocument& document,
                                         const ops::DocumentHeader& header,
                                         const InvoicePrintContext& context) {
  // The lock also covers the warehouse lookup and the per-line code queries below.
  auto guard = db.lock();
  wire::InvoicePrintJob job;
  job.customer = customerRecord(db, document.customer().KartNo);

  const ops::DocumentTotals& totals = document.totals();
  wire::TPrnFaturaBaslikRec& h = job.header;
  h.KOD1 = header.ozelKod1;
  h.KOD2 = header.ozelKod2;
  h.DEPO = warehouseName(db, context.userWarehouse);
  h.BELGENO = header.belgeNo;
  h.KULLANICI = context.userDisplayName;
  h.TARIH = wire::toWireDate(header.date);
  // A fresh print takes the time from the context, while a reprint uses the stored KAYITTARIHI.
  h.SAAT = context.printedAt;
  h.ISK1Y = static_cast<float>(document.footerPercent1());
  h.ISK2Y = static_cast<float>(document.footerPercent2());
  h.ISK1T = static_cast<float>(totals.footer1);
  h.ISK2T = static_cast<float>(totals.footer2);
  h.KDVT = static_cast<float>(totals.vat);
  h.NETTOPLAM = static_cast<float>(totals.total - totals.vat);
  h.SATIRISKONTOSU = static_cast<float>(totals.lineDiscounts);

  job.lines.reserve(document.lines().size());
  for (const ops::TFaturaSatir& line : document.lines()) {
    wire::TPrnFaturaSatirRec record;
    record.CINSI = line.Cinsi;
    record.BIRIMADI = line.BirimAdi;
    // Each line gets its own query for the stock code and barcode of the unit's lowest-ID row.
    // When there is no row, both stay at the record's defaults.
    const QueryResult codes = db.query(
        "Select S.STOKKODU, B.BARKOD from TBLBIRIMLEREX B  LEFT OUTER JOIN TBLSTOKLAR S ON "
        "S.KARTNO = B.STOKID  WHERE B.KARTNO = " +
        formatInteger(line.BirimKartNo) + " ORDER BY B.ID LIMIT 1");
    if (!codes.empty()) {
      record.STOKKODU = codes.text(0, "STOKKODU");
      record.BARKOD = codes.text(0, "BARKOD");
    }
    record.ISK1 = static_cast<float>(line.Iskonto1);
    record.ISK2 = static_cast<float>(line.Iskonto2);
    record.ISK3 = static_cast<float>(line.Iskonto3);
    record.ISK4 = static_cast<float>(line.Iskonto4);
    record.ISKT = static_cast<float>(line.IskontoToplami);
    record.KDV = static_cast<float>(line.Kdv);
    record.KDVT = static_cast<float>(line.KdvTutari);
    record.FIYATI = static_cast<float>(line.Fiyat);
    record.MIKTARI = static_cast<float>(line.Miktar);
    job.lines.push_back(std::move(record));
  }
  job.vat = invoiceVatSlots(job.lines);
  return job;
}

}  // namespace zt::mobile::printing
