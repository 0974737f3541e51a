/*
 * Each function opens its own ServerConnection with the interactive limits derived from
 * dm.limits(), connects through ConnectServer, and reports failures itself with an error sound or
 * a "Hata" message built on kServerNotFound. checkOutLabel writes the command and the label as two
 * lines and reads one reply line. releaseLabels packs every code into one block with
 * appendSerialNumbers and hands it to SendBlock.
 */
#include "mobile/operations/label_client.h"

#include <algorithm>
#include <chrono>

#include "common/serial_numbers.h"
#include "mobile/core/terminal_data_module.h"

namespace zt::mobile::ops {
namespace {

constexpr const char* kServerNotFound = "Server Bulunamadı\r\nKontrol Edip Tekrar Deneyin\r\n";

}  // namespace

std::optional<std::string> checkOutLabel(TztDM& dm, std::string_view label) {
  ServerConnection client(interactiveLimits(dm.limits()));
  // The true here stands where releaseLabels passes showErrors.
  if (!ConnectServer(client, dm, true)) return std::nullopt;
  std::string reply;
  try {
    client.writeLine("ADDETIKETSERINO");
    client.writeLine(label);
    reply = client.readLine();
  } catch (const std::exception& e) {
    dm.playErrorSound();
    dm.feedback().showMessage("Hata", std::string(kServerNotFound) + e.what());
    return std::nullopt;
  }
  // A reply starting "-1" gets the already-read message; "-2" or an empty line gets the bad-serial
  // message. Any other reply is returned whole as the barcode.
  if (reply.starts_with("-1") || reply.starts_with("-2") || reply.empty()) {
    dm.playErrorSound();
    dm.feedback().showMessage("Hata", reply.starts_with("-1")
                                          ? "Seri No Yok\rVeya\rDaha Önce Okutulmuş"
                                          : "Seri No Yok\rVeya\rHatalı Seri Nosu");
    return std::nullopt;
  }
  return reply;
}

bool releaseLabels(TztDM& dm, const std::vector<std::string>& codes, bool showErrors) {
  if (codes.empty()) return true;
  Bytes block;
  wire::appendSerialNumbers(block, codes);
  ServerConnection client(interactiveLimits(dm.limits()));
  if (!ConnectServer(client, dm, showErrors)) return false;
  try {
    // A zero wait is passed to SendBlock. A false result and a thrown error both end in a false
    // return.
    if (SendBlock("DELETEETIKETSERINO", client, block, std::chrono::milliseconds(0))) return true;
    if (showErrors) dm.feedback().showMessage("Hata", std::string(kServerNotFound));
  } catch (const std::exception& e) {
    if (showErrors) dm.feedback().showMessage("Hata", std::string(kServerNotFound) + e.what());
  }
  return false;
}

}  // namespace zt::mobile::ops
