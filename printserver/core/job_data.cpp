/*
 * Turns the wire records of each kind of job into ReportData for designs. A label becomes a set of
 * variables, one ReportData per record. Warehouse movements and invoices become named data sets:
 * addSet creates each set, and RowWriter fills a new row by field name. Every single-precision
 * number passes through number(), so a value that is not finite becomes 0. A few fields are
 * computed here rather than sent: the label's price with VAT, the invoice's TUTARI, and each
 * invoice line's totals.
 */
#include "printserver/core/job_data.h"

#include <cmath>

#include "common/invoice_print_job.h"
#include "common/number_text.h"
#include "common/record_cursor.h"
#include "common/wire_date.h"

namespace zt::print {
namespace {

// NaN or an infinity gives 0.0; every finite value is widened unchanged.
double number(float value) {
  return std::isfinite(value) ? static_cast<double>(value) : 0.0;
}

// RowWriter writes into the row that appendRow returned, at the position that fieldIndex gives for
// the field. Each name used must be one of the fields passed to addSet for that set.
struct RowWriter {
  DataSet& set;
  std::vector<Value>& row;
  void operator()(const char* field, Value value) {
    row[*set.fieldIndex(field)] = std::move(value);
  }
};

DataSet& addSet(ReportData& data, const char* name, std::vector<std::string> fields) {
  data.dataSets.push_back({name, std::move(fields), {}});
  return data.dataSets.back();
}

RowWriter newRow(DataSet& set) {
  return {set, set.appendRow()};
}

}  // namespace

std::vector<wire::TPrnEtiketRec> labelRecords(ByteView block) {
  return wire::RecordCursor(block).takeAll<wire::TPrnEtiketRec>();
}

ReportData labelData(const wire::TPrnEtiketRec& label) {
  ReportData data;
  data.setVariable("STOKKODU", label.STOKKODU);
  data.setVariable("CINSI", label.CINSI);
  data.setVariable("BARKOD", label.BARKOD);
  data.setVariable("BIRIMADI", label.BIRIMADI);
  const double price = number(label.FIYATI);
  const double vat = number(label.KDV);
  data.setVariable("FIYATI", price);
  data.setVariable("CARPAN", number(label.CARPAN));
  data.setVariable("KDV", vat);
  // With FIYATI 10 and KDV 18, the result is 10 * 118 / 100 = 11.8.
  data.setVariable("KDVLIFIYAT", price * (vat + 100) / 100);
  return data;
}

ReportData warehouseMovementData(const std::string& targetWarehouse,
                                 const std::string& sourceWarehouse, const std::string& staff,
                                 ByteView block) {
  ReportData data;
  DataSet& header = addSet(data, kWarehouseHeaderSet, {"GIRISDEPO", "CIKISDEPO", "PERSONEL"});
  // The header set always has exactly one row.
  RowWriter h = newRow(header);
  h("GIRISDEPO", targetWarehouse);
  h("CIKISDEPO", sourceWarehouse);
  h("PERSONEL", staff);
  DataSet& lines = addSet(data, kWarehouseLineSet,
                          {"CINSI", "STOKKODU", "BIRIMADI", "CARPAN", "ISKONTO1", "ISKONTO2",
                           "ISKONTO3", "ISKONTO4", "MIKTARI", "FIYATI"});
  for (const wire::TPrnDepoSatirRec& record :
       wire::RecordCursor(block).takeAll<wire::TPrnDepoSatirRec>()) {
    RowWriter w = newRow(lines);
    w("CINSI", record.CINSI);
    w("STOKKODU", record.STOKKODU);
    w("BIRIMADI", record.BIRIMADI);
    w("CARPAN", number(record.CARPAN));
    w("ISKONTO1", number(record.ISKONTO1));
    w("ISKONTO2", number(record.ISKONTO2));
    w("ISKONTO3", number(record.ISKONTO3));
    w("ISKONTO4", number(record.ISKONTO4));
    w("MIKTARI", number(record.MIKTARI));
    w("FIYATI", number(record.FIYATI));
  }
  return data;
}

bool invoiceData(ByteView block, ReportData& out) {
  const std::optional<wire::InvoicePrintJob> job = wire::readInvoicePrintJob(block);
  // The function returns before `out` is touched, so a short block leaves the caller's data as it
  // was.
  if (!job) return false;
  ReportData data;

  DataSet& customer = addSet(
      data, kCustomerSet,
      {"FIRMAKODU", "FIRMAADI", "FIRMAUNVANI", "VERGIDAIRESI", "VERGINOSU", "ADRES", "BAKIYE"});
  RowWriter c = newRow(customer);
  c("FIRMAKODU", job->customer.FIRMAKODU);
  c("FIRMAADI", job->customer.FIRMAADI);
  c("FIRMAUNVANI", job->customer.FIRMAUNVANI);
  c("VERGIDAIRESI", job->customer.VERGIDAIRESI);
  c("VERGINOSU", job->customer.VERGINOSU);
  c("ADRES", job->customer.ADRES);
  c("BAKIYE", number(job->customer.BAKIYE));

  DataSet& header = addSet(data, kInvoiceHeaderSet,
                           {"KOD1", "KOD2", "DEPO", "BELGENO", "TARIH", "ISK1Y", "ISK2Y", "ISK1T",
                            "ISK2T", "KDVT", "TUTARI", "SATIRISKONTOSU"});
  const wire::TPrnFaturaBaslikRec& head = job->header;
  RowWriter h = newRow(header);
  h("KOD1", head.KOD1);
  h("KOD2", head.KOD2);
  h("DEPO", head.DEPO);
  h("BELGENO", head.BELGENO);
  // TARIH is written only for a real date; for "no date" this code sets nothing.
  if (!wire::isNoDate(head.TARIH)) h("TARIH", DateTimeValue{head.TARIH});
  h("ISK1Y", number(head.ISK1Y));
  h("ISK2Y", number(head.ISK2Y));
  h("ISK1T", number(head.ISK1T));
  h("ISK2T", number(head.ISK2T));
  h("KDVT", number(head.KDVT));
  // TUTARI is the VAT total plus the net total: KDVT 18 and NETTOPLAM 100 give 118.
  h("TUTARI", number(head.KDVT) + number(head.NETTOPLAM));
  h("SATIRISKONTOSU", number(head.SATIRISKONTOSU));

  DataSet& vat = addSet(data, kInvoiceVatSet, {"MATRAH", "KDV", "KDVTUTARI"});
  for (const wire::TPrnKdvRec& slot : job->vat) {
    // `!(x > 0)` skips rows whose base is zero or negative. Because number() has already mapped
    // NaN to 0, a broken base is skipped too.
    if (!(number(slot.MATRAH) > 0)) continue;
    RowWriter v = newRow(vat);
    v("MATRAH", number(slot.MATRAH));
    v("KDV", number(slot.KDV));
    // A KDVTUTARI that is not finite prints as "0,00".
    v("KDVTUTARI", vatAmountText(std::isfinite(slot.KDVTUTARI) ? slot.KDVTUTARI : 0.0f));
  }

  DataSet& lines =
      addSet(data, kInvoiceLineSet,
             {"CINSI", "STOKKODU", "BIRIMADI", "ISK1", "ISK2", "ISK3", "ISK4", "KDV", "KDVT",
              "FIYATI", "MIKTARI", "ISKT", "KDVDAHILFIYAT", "KDVDAHILTUTAR", "TUTARI"});
  for (const wire::TPrnFaturaSatirRec& line : job->lines) {
    RowWriter w = newRow(lines);
    w("CINSI", line.CINSI);
    w("STOKKODU", line.STOKKODU);
    w("BIRIMADI", line.BIRIMADI);
    w("ISK1", number(line.ISK1));
    w("ISK2", number(line.ISK2));
    w("ISK3", number(line.ISK3));
    w("ISK4", number(line.ISK4));
    w("ISKT", number(line.ISKT));
    w("KDV", number(line.KDV));
    w("KDVT", number(line.KDVT));
    const double price = number(line.FIYATI);
    const double quantity = number(line.MIKTARI);
    // With KDV 18, FIYATI 10 and MIKTARI 3: KDVDAHILFIYAT = 1.18 * 10 = 11.8, KDVDAHILTUTAR = 35.4
    // and TUTARI = 30.
    const double grossPrice = (number(line.KDV) + 100) / 100 * price;
    w("FIYATI", price);
    w("MIKTARI", quantity);
    w("TUTARI", quantity * price);
    w("KDVDAHILFIYAT", grossPrice);
    w("KDVDAHILTUTAR", quantity * grossPrice);
  }
  out = std::move(data);
  return true;
}

std::string vatAmountText(float amount) {
  // Every '.' that formatFixed writes is turned into ','.
  std::string text = formatFixed(static_cast<double>(amount), 2);
  for (char& ch : text)
    if (ch == '.') ch = ',';
  return text;
}

}  // namespace zt::print
