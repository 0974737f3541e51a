#pragma once
// The report data of each kind of job, filled from the records a terminal sent. Numbers arrive
// in single precision; one that is not finite is taken as 0, so a broken record prints 0, never
// "nan", and writes no words.
#include <string>
#include <vector>

#include "common/bytes.h"
#include "common/print_records.h"
#include "printserver/core/report_data.h"

namespace zt::print {

// Data set and variable names offered to designs.
inline constexpr const char* kWarehouseHeaderSet = "Depo Hareket Başlık";
inline constexpr const char* kWarehouseLineSet = "Depo Hareket Satır";
inline constexpr const char* kCustomerSet = "Cari Kart";
inline constexpr const char* kInvoiceHeaderSet = "Fatura Başlık";
inline constexpr const char* kInvoiceLineSet = "Fatura Detay";
inline constexpr const char* kInvoiceVatSet = "Fatura KDV Matrah";

// Every whole record of the block; a shorter remainder is ignored.
std::vector<wire::TPrnEtiketRec> labelRecords(ByteView block);

// The label variables STOKKODU, CINSI, BIRIMADI, BARKOD, FIYATI, CARPAN, KDV and KDVLIFIYAT
// (FIYATI with VAT added).
ReportData labelData(const wire::TPrnEtiketRec& label);

// One header row from the three argument lines and one line row per whole record.
ReportData warehouseMovementData(const std::string& targetWarehouse,
                                 const std::string& sourceWarehouse, const std::string& staff,
                                 ByteView block);

// The four invoice data sets; false (and `out` untouched) when the block is shorter than the
// customer, header and VAT records. A trailing partial line is ignored.
bool invoiceData(ByteView block, ReportData& out);

// A VAT amount as the invoice's VAT row shows it in text: two decimals with "," (18.5 ->
// "18,50"); the terminal sends it unrounded, and a design cannot format a text.
std::string vatAmountText(float amount);

}  // namespace zt::print
