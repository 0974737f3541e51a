#pragma once
// The delivery document a vehicle is loaded against: fetched from the synchronisation server with
// GETFATURA by its document number, one header (the customer) and its lines.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/bytes.h"
#include "mobile/core/server_connection.h"

namespace zt::mobile {
class TztDM;
}

namespace zt::mobile::ops {

inline constexpr const char* kDocumentNotFoundTitle = "Hatalı Belge Nosu";
inline constexpr const char* kDocumentNotFound = "Belge Bulunamadı";
inline constexpr const char* kNothingToLoadTitle = "Dikkat !!!";
inline constexpr const char* kNothingToLoad = "Bu Belgede Gönderilecek Ürün Bulunamadı";

// One line of a delivery document, and one row of the goods loaded for it.
struct TSevkFaturaSatir {
  std::int32_t SatirId = 0;  // the line's id on the server (EXTERNALID of a loaded row)
  std::string Barkod;
  std::string BirimAdi;
  std::string Cinsi;
  std::string StokKodu;
  double Yuklenen = 0;  // loaded while the dialog is open
  double Kalan = 0;     // still to be loaded: as delivered, until the loadings are subtracted
};

struct DeliveryDocument {
  std::string customer;
  std::vector<TSevkFaturaSatir> lines;
};

// The largest delivered quantity taken for real; a line above it is skipped, so that every
// quantity stays exact to four decimals.
inline constexpr double kMaxDeliveredQuantity = 1e12;

// Decodes a GETFATURA stream. nullopt when it is shorter than a header and one line (1812
// bytes). Whole line records are used and a shorter tail is ignored; a line whose quantity is not
// finite, not above 0 or above kMaxDeliveredQuantity is skipped.
std::optional<DeliveryDocument> decodeDeliveryDocument(ByteView stream);

// What the server answered to GETFATURA.
enum class DeliveryOutcome {
  NotAsked,     // the number was empty: nothing was sent
  Unreachable,  // no connection, or the server closed it (vehicle loading off); see `reason`
  NotFound,     // not "OK", an empty block, or a reply that breaks the framing
  NothingToLoad,
  Found,
};

struct DeliveryAnswer {
  DeliveryOutcome outcome = DeliveryOutcome::NotAsked;
  bool connected = false;                    // the server was reached
  std::string reason;                        // why the server could not be used
  std::optional<DeliveryDocument> document;  // when Found
};

// The exchange alone: touches neither the database nor the screens, so it may run on any thread.
DeliveryAnswer askDeliveryDocument(const ServerAddress& server, const ConnectionLimits& limits,
                                   std::string_view documentNumber);

// Tells the user what the answer came to (sound and message; nothing for NotAsked) and records
// whether the server was reached. The document when Found.
std::optional<DeliveryDocument> reportDeliveryAnswer(TztDM& dm, DeliveryAnswer answer);

// Both: asks with the module's server and short interactive time-outs, then reports. Messages:
// "Server Bulunamadı\r\nKontrol Edip Tekrar Deneyin\r\n" with the reason ("Hata"); "Belge
// Bulunamadı" ("Hatalı Belge Nosu"); "Bu Belgede Gönderilecek Ürün Bulunamadı" ("Dikkat !!!").
// No database lock is held while the server is asked.
std::optional<DeliveryDocument> fetchDeliveryDocument(TztDM& dm, std::string_view documentNumber);

}  // namespace zt::mobile::ops
