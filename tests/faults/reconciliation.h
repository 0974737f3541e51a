#pragma once
// Reconciliation after a fault scenario: what every terminal believes was sent (ENTEGRE = 1, by
// BELGENO) against the ERP's rows and the server's upload inbox. A document acknowledged to the
// terminal must be in the ERP exactly once, or visible in the inbox as a failed upload.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "mobile/core/local_database.h"

namespace zt::faults {

// The first column of the first row of a query on the ERP, as an integer.
using ErpCount = std::function<std::int64_t(const std::string& sql)>;

struct Reconciliation {
  int acknowledged = 0;                    // documents marked sent on the terminals
  std::vector<std::string> missing;        // acknowledged, not in the ERP, not failed
  std::vector<std::string> postedTwice;    // more than one ERP row for one BELGENO
  std::vector<std::string> failed;         // acknowledged, in a failed inbox entry, not posted
  std::vector<std::string> failureErrors;  // the server's error for each of `failed`, in order
  std::vector<std::string> unsent;         // still waiting on a terminal
  int storedInInbox = 0;                   // inbox entries whose posting never finished
  int duplicatesInInbox = 0;               // uploads received again and not posted again
};

// Waits (bounded) until the inbox of server folder `serverHome` has no entry left in state
// stored, then reconciles the terminals' databases against the ERP and the inbox.
Reconciliation reconcile(const std::vector<mobile::LocalDatabase*>& terminals, const ErpCount& erp,
                         const std::filesystem::path& serverHome);

// A one-line account for assertion messages.
std::string describe(const Reconciliation& r);

}  // namespace zt::faults
