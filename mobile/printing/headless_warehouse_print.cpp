/*
 * Backs the two headless print commands. Each one checks its arguments, finds the print server
 * address in the terminal settings, and reads what to print inside readFromDatabase, where
 * readStoredVoucher or readCodeLabels takes the database lock. It then packs the records into a
 * byte block and hands that block to sendPrintJob. The database is opened, read and released
 * before any network call is made. Every failure is written to `out` as a "print: " line and gives
 * exit code 1. Success writes one summary line and gives 0.
 */
#include "mobile/printing/headless_warehouse_print.h"

#include <exception>
#include <optional>
#include <string_view>

#include "common/bytes.h"
#include "common/number_text.h"
#include "common/record_layout.h"
#include "common/sql_text.h"
#include "mobile/core/console_feedback.h"
#include "mobile/core/local_database.h"
#include "mobile/core/server_connection.h"
#include "mobile/core/terminal_settings.h"
#include "mobile/operations/warehouse_voucher.h"
#include "mobile/printing/invoice_print_job.h"
#include "mobile/printing/print_server_client.h"

namespace zt::mobile::printing {
namespace {

// Vouchers and labels never go to the hand-held printer, so BLUETOOTHPRINTER is not looked at.
std::optional<PrintServerAddress> printerAddress(const std::filesystem::path& home,
                                                 std::ostream& out) {
  // An empty PRINTERIP and one that does not parse get different messages, so the user knows
  // whether the setting is missing or malformed.
  const std::string text = readTerminalSettings(settingsFilePath(home)).printerIp;
  if (text.empty()) {
    out << "print: no print server address (PRINTERIP)\n";
    return std::nullopt;
  }
  // The nullopt from parsePrintServerAddress is returned as it is, after a message that quotes the
  // rejected text.
  std::optional<PrintServerAddress> address = parsePrintServerAddress(text);
  if (!address) out << "print: '" << text << "' is not a print server address (PRINTERIP)\n";
  return address;
}

// The job is built and sent only after the database is closed: no lock is held on the way.
template <typename Read>
bool readFromDatabase(const std::filesystem::path& home, std::ostream& out, Read read) {
  // A missing database file is reported with the hint to run --update, before any open is tried.
  const std::filesystem::path database = standardDatabasePath(home);
  if (!std::filesystem::exists(database)) {
    out << "print: no database at " << database.string() << " (run --update first)\n";
    return false;
  }
  // Any std::exception from open or from `read` becomes one "print: " line and false;
  // NothingToPrint is one, since it derives from std::runtime_error. The LocalDatabase is
  // destroyed when the try block is left, on either path.
  try {
    LocalDatabase db;
    db.open(database);
    read(db);
    return true;
  } catch (const std::exception& e) {
    out << "print: " << e.what() << "\n";
    return false;
  }
}

bool send(const PrintServerAddress& address, std::string_view command,
          const std::vector<std::string>& arguments, const Bytes& block, std::ostream& out) {
  // Only PrintError is caught here. Its message is the terminal's server-not-found text, then the
  // reason. Other exception types pass through to the caller.
  try {
    sendPrintJob(address, command, arguments, block, interactiveLimits(ConnectionLimits{}));
    return true;
  } catch (const PrintError& e) {
    out << "print: " << consoleLines(kPrintServerNotFound) << e.what() << "\n";
    return false;
  }
}

const ops::VoucherKind& printedVoucherKind(int kind) {
  // The bounds check runs before ops::voucherKind is asked, so only kinds 0 to kStockMovementKind
  // reach it. A kind inside that range whose prints flag is false is refused next.
  if (kind < 0 || kind > ops::kStockMovementKind) {
    throw NothingToPrint("there is no voucher kind " + formatInteger(kind) + " (0, 1 or 3)");
  }
  const ops::VoucherKind& voucher = ops::voucherKind(kind);
  if (!voucher.prints) {
    throw NothingToPrint(std::string(voucher.caption) + " (kind " + formatInteger(kind) +
                         ") is never printed");
  }
  return voucher;
}

// Gives nullopt when there are no rows, otherwise the first column of the first row. The order of
// the query's select list therefore decides what is returned.
std::optional<std::int64_t> firstInteger(LocalDatabase& db, const std::string& sql) {
  const QueryResult rows = db.query(sql);
  if (rows.empty()) return std::nullopt;
  return rows.integer(0, rows.columns().front());
}

}  // namespace

// The kind is checked here as well, so every caller gets the same NothingToPrint, not only
// runHeadlessPrintVoucher.
StoredVoucherPrint readStoredVoucher(LocalDatabase& db, int kind, std::int64_t kartno) {
  const ops::VoucherKind& voucher = printedVoucherKind(kind);
  const std::string stem(voucher.stem);
  const std::string voucherName =
      std::string(voucher.caption) + " with terminal number " + formatInteger(kartno);

  // The guard lives until return, so the header, the warehouse parties, the staff name and the
  // records are all read under this one lock.
  auto guard = db.lock();  // header and lines seen together
  // If several header rows share this KARTNO, ORDER BY ID LIMIT 1 takes the one with the lowest
  // ID.
  const QueryResult head =
      db.query("Select DEPOID, GIRDEPOID, PERSONELID From TBL" + stem +
               "BASLIK WHERE KARTNO = " + formatInteger(kartno) + " ORDER BY ID LIMIT 1");
  if (head.empty()) throw NothingToPrint("no " + voucherName + " in TBL" + stem + "BASLIK");

  // Only kind, kartno and the two warehouse ids are set; the other members keep their defaults
  // when `saved` is passed to voucherParties.
  ops::SavedVoucher saved;
  saved.kind = kind;
  saved.kartno = kartno;
  saved.depoId = head.integer(0, "DEPOID");
  saved.girDepoId = head.integer(0, "GIRDEPOID");
  const ops::VoucherParties parties = ops::voucherParties(db, saved);

  StoredVoucherPrint print;
  // The order is receiving warehouse, sending warehouse, staff name. runHeadlessPrintVoucher sends
  // the PRINTDEPOHAREKET arguments in this same order.
  print.header = {parties.receiving, parties.sending,
                  staffDisplayName(db, head.integer(0, "PERSONELID"))};
  print.records = voucherRecords(db, stem, kartno);
  // A voucher that has a header but no records is refused, so an empty job is never sent.
  if (print.records.empty()) throw NothingToPrint("the " + voucherName + " has no lines");
  return print;
}

std::vector<wire::TPrnEtiketRec> readCodeLabels(LocalDatabase& db,
                                                const std::vector<std::string>& codes) {
  // One lock covers every code. The first code that fails throws, and the labels built before it
  // are discarded.
  auto guard = db.lock();
  std::vector<wire::TPrnEtiketRec> labels;
  labels.reserve(codes.size());
  for (const std::string& code : codes) {
    // Units without a barcode have an empty one: an empty code must not pick one of them.
    if (code.empty()) throw NothingToPrint("an empty code is no barcode or stock code");
    const std::string literal = sqlQuote(code);
    // The barcode lookup comes first; the stock code query runs only when no unit has this
    // barcode. A code that is both one unit's barcode and some stock code therefore prints that
    // barcode's unit.
    const std::optional<std::int64_t> byBarcode = firstInteger(
        db, "Select KARTNO From TBLBIRIMLEREX WHERE BARKOD = " + literal + " ORDER BY ID LIMIT 1");
    // ORDER BY B.KARTNO, B.ID picks the unit with the lowest KARTNO, and that unit's lowest-ID row
    // when it has several barcodes.
    const std::optional<std::int64_t> unit =
        byBarcode ? byBarcode
                  : firstInteger(db,
                                 "Select B.KARTNO From TBLSTOKLAR S JOIN TBLBIRIMLEREX B ON "
                                 "B.STOKID = S.KARTNO WHERE S.STOKKODU = " +
                                     literal + " ORDER BY B.KARTNO, B.ID LIMIT 1");
    if (!unit) throw NothingToPrint("no unit barcode or stock code '" + code + "'");
    wire::TPrnEtiketRec label = labelRecord(db, *unit);
    // A unit with several barcodes prints the one asked for.
    if (byBarcode) label.BARKOD = code;
    labels.push_back(std::move(label));
  }
  return labels;
}

int runHeadlessPrintVoucher(const std::filesystem::path& home, int kind, std::int64_t kartno,
                            std::ostream& out) {
  try {
    // The kind is checked before the settings and the database are touched, so a bad kind fails on
    // its own.
    printedVoucherKind(kind);
  } catch (const NothingToPrint& e) {
    out << "print: " << e.what() << "\n";
    return 1;
  }
  const std::optional<PrintServerAddress> address = printerAddress(home, out);
  if (!address) return 1;
  StoredVoucherPrint print;
  // `print` is assigned only inside the lambda. When readFromDatabase returns false, `print` is
  // never read.
  if (!readFromDatabase(home, out,
                        [&](LocalDatabase& db) { print = readStoredVoucher(db, kind, kartno); })) {
    return 1;
  }
  Bytes block;
  wire::appendRecords(block, print.records);
  const std::vector<std::string> arguments{print.header.receivingWarehouse,
                                           print.header.sendingWarehouse, print.header.staffName};
  // The block carries only the line records; the header names travel as the three command
  // arguments.
  if (!send(*address, "PRINTDEPOHAREKET", arguments, block, out)) return 1;
  out << "printed " << ops::voucherKind(kind).caption << " " << kartno << " on " << address->host
      << ":" << address->port << " (PRINTDEPOHAREKET, " << block.size() << " bytes)\n";
  return 0;
}

int runHeadlessPrintLabels(const std::filesystem::path& home, const std::vector<std::string>& codes,
                           std::ostream& out) {
  // An empty code list is refused before the settings are read.
  if (codes.empty()) {
    out << "print: no codes to print labels of\n";
    return 1;
  }
  const std::optional<PrintServerAddress> address = printerAddress(home, out);
  if (!address) return 1;
  std::vector<wire::TPrnEtiketRec> labels;
  if (!readFromDatabase(home, out,
                        [&](LocalDatabase& db) { labels = readCodeLabels(db, codes); })) {
    return 1;
  }
  Bytes block;
  wire::appendRecords(block, labels);
  // PRINTETIKET gets no arguments; each label is carried entirely in the block.
  if (!send(*address, "PRINTETIKET", {}, block, out)) return 1;
  out << "printed " << labels.size() << (labels.size() == 1 ? " label" : " labels") << " on "
      << address->host << ":" << address->port << " (PRINTETIKET, " << block.size() << " bytes)\n";
  return 0;
}

}  // namespace zt::mobile::printing
