#pragma once
// Printing warehouse vouchers and shelf labels on the print server, and the jobs they send.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/print_records.h"
#include "mobile/printing/print_server_client.h"

namespace zt::mobile {
class LocalDatabase;
class TztDM;
}  // namespace zt::mobile

namespace zt::mobile::printing {

// The three argument lines of PRINTDEPOHAREKET.
struct VoucherPrintHeader {
  std::string receivingWarehouse;
  std::string sendingWarehouse;
  std::string staffName;  // the user's display name
};

// One record per unit of a saved voucher (stem "DEPOHAREKET", "DEPOKABUL" or "STOKHAREKET",
// its KARTNO): unit name, item name, stock code, CARPAN, the summed quantity and SATISFIYATI1.
std::vector<wire::TPrnDepoSatirRec> voucherRecords(LocalDatabase& db, std::string_view stem,
                                                   std::int64_t kartno);

// The label of a unit as the price view and the label list print it.
wire::TPrnEtiketRec labelRecord(LocalDatabase& db, std::int64_t unitKartno);

// Send the job to the print server at PRINTERIP. Nothing is sent for no records. On failure the
// data module's feedback shows "Server Bulunamadı\r\nKontrol Edip Tekrar Deneyin\r\n" and the
// reason, titled "Hata"; false then. The database lock is not held while sending.
bool printWarehouseVoucher(TztDM& dm, const VoucherPrintHeader& header,
                           const std::vector<wire::TPrnDepoSatirRec>& records);
bool printLabels(TztDM& dm, const std::vector<wire::TPrnEtiketRec>& labels);

}  // namespace zt::mobile::printing
