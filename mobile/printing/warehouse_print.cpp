/*
 * Builds print-server jobs for warehouse vouchers and shelf labels. voucherRecords and labelRecord
 * read the local database and turn the rows into wire records. sendWarehouseVoucher and
 * printLabels pack those records into one block and send it with a command name and argument
 * lines. The voucher path lets PrintError reach its caller. The label path turns a PrintError into
 * an error sound, an on-screen message and a false result.
 */
#include "mobile/printing/warehouse_print.h"

#include <stdexcept>

#include "common/number_text.h"
#include "common/record_layout.h"
#include "mobile/core/local_database.h"
#include "mobile/core/terminal_data_module.h"

namespace zt::mobile::printing {
namespace {

// The stem names the line table, so only the voucher stems are accepted.
bool isVoucherStem(std::string_view stem) {
  return stem == "DEPOHAREKET" || stem == "DEPOKABUL" || stem == "STOKHAREKET";
}

// Converts the column's number to float, the type the record fields are filled with here.
float single(const QueryResult& rows, std::size_t row, std::string_view column) {
  return static_cast<float>(rows.number(row, column));
}

// Returns false so that a caller can end with `return failed(...)`, after the sound and the
// message.
bool failed(TztDM& dm, const std::string& reason) {
  dm.playErrorSound();
  dm.feedback().showMessage("Hata", std::string(kPrintServerNotFound) + reason);
  return false;
}

void sendTo(std::string_view printerAddress, std::string_view command,
            const std::vector<std::string>& arguments, const Bytes& block,
            const ConnectionLimits& limits) {
  // An unparseable address throws the same PrintError as a failed send, so callers need only one
  // catch for both.
  const std::optional<PrintServerAddress> address = parsePrintServerAddress(printerAddress);
  if (!address) {
    throw PrintError("'" + std::string(printerAddress) + "' is not a print server address");
  }
  sendPrintJob(*address, command, arguments, block, limits);
}

bool sendJob(TztDM& dm, std::string_view printerAddress, std::string_view command,
             const std::vector<std::string>& arguments, const Bytes& block) {
  // Only PrintError is caught here; any other exception reaches the caller of printLabels.
  try {
    sendTo(printerAddress, command, arguments, block, interactiveLimits(dm.limits()));
    return true;
  } catch (const PrintError& e) {
    return failed(dm, e.what());
  }
}

}  // namespace

std::vector<wire::TPrnDepoSatirRec> voucherRecords(LocalDatabase& db, std::string_view stem,
                                                   std::int64_t kartno) {
  // The stem is spliced into a table name, so it is checked first. For example, "DEPOKABUL"
  // selects from TBLDEPOKABULHAREKET and "DEPOHAREKET" from TBLDEPOHAREKETHAREKET.
  if (!isVoucherStem(stem)) {
    throw std::invalid_argument("'" + std::string(stem) + "' is not a voucher");
  }
  // The lines are summed per unit before the unit is joined, and only one row of a unit with
  // several barcodes is joined, so that no quantity is counted twice.
  const QueryResult rows = db.query(
      "Select H.BIRIMID, STOKKODU, CINSI, BIRIMADI, B.SATISFIYATI1, CARPAN, H.MIKTARI  FROM "
      "(SELECT BIRIMID, SUM(MIKTARI) AS MIKTARI FROM TBL" +
      std::string(stem) + "HAREKET WHERE FATURAID = " + formatInteger(kartno) +
      " GROUP BY BIRIMID) H  LEFT OUTER JOIN TBLBIRIMLEREX B ON B.ID = (SELECT MIN(ID) FROM "
      "TBLBIRIMLEREX WHERE KARTNO = H.BIRIMID)  LEFT OUTER JOIN TBLSTOKLAR S ON B.STOKID = "
      "S.KARTNO  ORDER BY H.BIRIMID");
  std::vector<wire::TPrnDepoSatirRec> records;
  // Each row is one BIRIMID group from the inner query, in ascending BIRIMID order. A voucher with
  // no lines yields no rows and so an empty vector.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    wire::TPrnDepoSatirRec record;
    record.BIRIMADI = rows.text(i, "BIRIMADI");
    record.CINSI = rows.text(i, "CINSI");
    record.STOKKODU = rows.text(i, "STOKKODU");
    record.CARPAN = single(rows, i, "CARPAN");
    record.MIKTARI = single(rows, i, "MIKTARI");
    record.FIYATI = single(rows, i, "SATISFIYATI1");
    records.push_back(std::move(record));
  }
  return records;
}

wire::TPrnEtiketRec labelRecord(LocalDatabase& db, std::int64_t unitKartno) {
  // The WHERE clause matches the unit's own KARTNO, so BARKOD is that unit row's barcode. KDV
  // comes from the joined stock card.
  const QueryResult rows = db.query(
      "Select S.KDV, B.KARTNO AS BIRIMID, STOKKODU, CINSI, BIRIMADI, B.BARKOD, B.SATISFIYATI1, "
      "CARPAN  FROM TBLBIRIMLEREX B  LEFT OUTER JOIN TBLSTOKLAR S ON B.STOKID = S.KARTNO  WHERE "
      "B.KARTNO = " +
      formatInteger(unitKartno));
  // Only row 0 is read. An unknown unit number throws here instead of printing a blank label.
  if (rows.empty()) throw std::invalid_argument("no unit " + formatInteger(unitKartno));
  wire::TPrnEtiketRec label;
  label.STOKKODU = rows.text(0, "STOKKODU");
  label.CINSI = rows.text(0, "CINSI");
  label.BARKOD = rows.text(0, "BARKOD");
  label.BIRIMADI = rows.text(0, "BIRIMADI");
  label.KDV = single(rows, 0, "KDV");
  label.FIYATI = single(rows, 0, "SATISFIYATI1");
  label.CARPAN = single(rows, 0, "CARPAN");
  return label;
}

void sendWarehouseVoucher(std::string_view printerAddress, const VoucherPrintHeader& header,
                          const std::vector<wire::TPrnDepoSatirRec>& records,
                          const ConnectionLimits& limits) {
  // An empty voucher returns before the address is parsed, so no connection is made and no error
  // is raised.
  if (records.empty()) return;
  Bytes block;
  wire::appendRecords(block, records);
  // The argument lines go in this fixed order: receiving warehouse, sending warehouse, staff name.
  sendTo(printerAddress, "PRINTDEPOHAREKET",
         {header.receivingWarehouse, header.sendingWarehouse, header.staffName}, block, limits);
}

bool printLabels(TztDM& dm, std::string_view printerAddress,
                 const std::vector<wire::TPrnEtiketRec>& labels) {
  // This returns true without checking the address, because nothing is sent.
  if (labels.empty()) return true;
  Bytes block;
  wire::appendRecords(block, labels);
  // The label job sends no argument lines; all its data is in the block.
  return sendJob(dm, printerAddress, "PRINTETIKET", {}, block);
}

}  // namespace zt::mobile::printing
