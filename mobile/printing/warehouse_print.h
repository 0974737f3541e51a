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
// its KARTNO): unit name, item name, stock code, CARPAN, four zero discounts, the summed
// quantity and SATISFIYATI1, grouped by unit in unit-number order (a unit with several
// barcodes counts its lines once). Empty for a voucher without lines. Any other stem throws
// std::invalid_argument (it names a table).
std::vector<wire::TPrnDepoSatirRec> voucherRecords(LocalDatabase& db, std::string_view stem,
                                                   std::int64_t kartno);

// The label of a unit as the price view and the label list print it: stock code, name, the
// unit's barcode and name, the stock card's VAT rate, SATISFIYATI1 and CARPAN. Throws
// std::invalid_argument when there is no such unit.
wire::TPrnEtiketRec labelRecord(LocalDatabase& db, std::int64_t unitKartno);

// Sends the voucher job to the print server at `printerAddress` ("host" or "host:port"); nothing
// for no records. Throws PrintError (a bad address too). Reads nothing, so it may run off the
// screen thread.
void sendWarehouseVoucher(std::string_view printerAddress, const VoucherPrintHeader& header,
                          const std::vector<wire::TPrnDepoSatirRec>& records,
                          const ConnectionLimits& limits);

// Prints the labels on the print server at `printerAddress` as typed on a screen ("host" or
// "host:port"). Nothing is sent for no labels (true then). On failure, a bad address included,
// the data module's feedback shows "Server Bulunamadı\r\nKontrol Edip Tekrar Deneyin\r\n" and
// the reason, titled "Hata"; false then. It does not read the database.
bool printLabels(TztDM& dm, std::string_view printerAddress,
                 const std::vector<wire::TPrnEtiketRec>& labels);

}  // namespace zt::mobile::printing
