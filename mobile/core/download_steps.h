#pragma once
// The download steps of the data update, run one after the other on one open connection. Each
// step shows its status text, sends its command, empties its table(s) and inserts one row per
// received record. The caller holds the database lock for the whole run.
#include <optional>
#include <stdexcept>

namespace zt::mobile {

class LocalDatabase;
class ServerConnection;
class UserFeedback;

struct DownloadContext {
  ServerConnection& client;
  LocalDatabase& db;
  UserFeedback& feedback;
  // The main menu's update: each step in a transaction of its own, committed at its end and
  // rolled back when it fails, so a failed step leaves its tables as they were. Otherwise the
  // caller's one transaction spans every step.
  bool transactionPerStep = false;
};

// The server answered out of step: a first line other than "OK", a page that does not move the
// key on, a program type that is not a number. The step fails; the rest of the reply cannot be
// trusted to be where the next step would read it.
class DownloadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Step 1 (GETPRGTYPE): the program type, or nullopt when the server gave none.
std::optional<int> downloadProgramType(DownloadContext& ctx);
// Steps 2 to 4, paged by the largest key received.
void downloadCustomers(DownloadContext& ctx);
void downloadStockCards(DownloadContext& ctx);
void downloadUnits(DownloadContext& ctx);
// Steps 5 to 8 and 11 to 14, one reply each.
void downloadWarehouses(DownloadContext& ctx);
void downloadStaff(DownloadContext& ctx);
void downloadFlagCodes(DownloadContext& ctx);
void downloadPrinterDesigns(DownloadContext& ctx);
void downloadPermissions(DownloadContext& ctx);
void downloadInventories(DownloadContext& ctx);
void downloadMovementKinds(DownloadContext& ctx);
void downloadAlternativeBarcodes(DownloadContext& ctx);
// Steps 9 and 10, one region or protocol per exchange.
void downloadRegions(DownloadContext& ctx);
void downloadProtocols(DownloadContext& ctx);

// Customers are downloaded only for these program types.
bool programTypeHasCustomers(int programType);

// Steps 1 to 13 in order (2 only for a program type with customers), and 14 when
// `withAlternativeBarcodes`. Any failure propagates and ends the run.
void runDownloadSteps(DownloadContext& ctx, bool withAlternativeBarcodes);

}  // namespace zt::mobile
