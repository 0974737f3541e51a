#pragma once
// Warehouse vouchers and shelf labels printed on the office print server without screens: the
// `ztmobile --print-voucher` and `ztmobile --print-labels` commands. Both always use PRINTERIP,
// whatever BLUETOOTHPRINTER says, as the terminal's own voucher and label prints do.
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/print_records.h"
#include "mobile/printing/warehouse_print.h"

namespace zt::mobile {
class LocalDatabase;
}

namespace zt::mobile::printing {

// The stored data gives nothing to print; the text says why (names the voucher or the code).
class NothingToPrint : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A stored voucher as PRINTDEPOHAREKET carries it.
struct StoredVoucherPrint {
  VoucherPrintHeader header;
  std::vector<wire::TPrnDepoSatirRec> records;
};

// Reads voucher `kartno` of voucher kind `kind` (0, 1 or 3) under one database lock: the
// warehouses of its header, the name of its staff member (PERSONELID) and one record per unit.
// Throws NothingToPrint for the count (never printed), a kind outside 0-3, no such voucher or
// a voucher without lines.
StoredVoucherPrint readStoredVoucher(LocalDatabase& db, int kind, std::int64_t kartno);

// One label per code in the order given. A code is a unit barcode or, when no unit has that
// barcode, a stock code standing for its first unit (lowest KARTNO); a label found by barcode
// shows that barcode. Throws NothingToPrint naming the first code that is neither (an empty
// code included).
std::vector<wire::TPrnEtiketRec> readCodeLabels(LocalDatabase& db,
                                                const std::vector<std::string>& codes);

// `ztmobile --home DIR --print-voucher KIND KARTNO`: 0 and one line saying what was sent where
// when the print server took the job; 1 and the reason otherwise: the count or an unknown kind,
// no such voucher, no lines, no usable PRINTERIP, no database, or the print server not taking
// the job (the terminal's "Server Bulunamadı" text, then the reason).
int runHeadlessPrintVoucher(const std::filesystem::path& home, int kind, std::int64_t kartno,
                            std::ostream& out);

// `ztmobile --home DIR --print-labels CODE...`: one PRINTETIKET job with a label per code.
// Exit codes and messages as above; an unknown code sends nothing.
int runHeadlessPrintLabels(const std::filesystem::path& home, const std::vector<std::string>& codes,
                           std::ostream& out);

}  // namespace zt::mobile::printing
