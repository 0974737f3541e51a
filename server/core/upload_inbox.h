#pragma once
// The upload inbox ("ZTINBOX.DB" in the server's folder): every upload block a terminal sends
// is written here, with its command, argument line, peer and time, and is on disk before the
// echo goes out. So the echo means "safely stored", which is what the terminal takes it for.
// The posting's outcome is recorded on the entry: posted, failed (with the error and the batch),
// or duplicate (the same command, argument and bytes as an earlier entry, never posted twice).
// Nothing is ever deleted. One object serves every connection thread (an internal lock).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/bytes.h"

struct sqlite3;

namespace zt::core {

class InboxError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class InboxState {
  Stored,     // on disk, not yet posted (posting under way, or the server stopped before)
  Posted,     // posted into the ERP and committed
  Failed,     // the posting failed and was rolled back; waits for the operator
  Duplicate,  // an identical upload was already in the inbox; not posted again
};

std::string_view stateName(InboxState state);  // "stored", "posted", "failed", "duplicate"

struct InboxEntry {
  std::int64_t id = 0;
  std::string received;  // "yyyy-mm-dd hh:nn:ss", server's local time
  std::string peer;
  std::string command;
  std::string argument;  // the argument line (READSAYIM's count name), empty when none
  Bytes block;           // empty unless asked for
  std::string hash;      // hex BLAKE2b-256 of command, argument and block
  InboxState state = InboxState::Stored;
  int attempts = 0;       // postings tried
  std::string finished;   // when it was posted or last failed
  std::string error;      // last failure
  std::string failedBatch;
  std::int64_t duplicateOf = 0;
  std::string result;  // what the posting answered (READYENISTOK: "stock unit")
};

// Which earlier identical upload makes a new one a duplicate that is not posted.
enum class DuplicateRule {
  AnyEarlier,     // stored, posted or failed: never posted twice; a failed one waits for the
                  // operator instead of being tried again by every resend
  UnlessFailed,   // stored or posted: a resend after a failure is posted again
  NeverDuplicate, // always posted (repeating it does no harm)
};

// What store() found.
struct InboxReceipt {
  std::int64_t id = 0;
  std::string hash;
  // The earlier identical upload when this one is a duplicate (then it must not be posted).
  std::optional<InboxEntry> original;
};

class UploadInbox {
 public:
  static constexpr const char* kFileName = "ZTINBOX.DB";

  // Opens (creating when missing) the inbox of the server folder `exeDir`. Throws InboxError.
  explicit UploadInbox(const std::filesystem::path& exeDir);
  // An empty inbox that lives in memory and is gone with the object, for scratch servers (the
  // fuzzer) whose uploads need not survive; path() is empty. Throws InboxError.
  static std::unique_ptr<UploadInbox> inMemory();
  ~UploadInbox();
  UploadInbox(const UploadInbox&) = delete;
  UploadInbox& operator=(const UploadInbox&) = delete;

  // Writes the upload and returns once it is on disk (synchronous commit). An identical upload
  // already in the inbox that `rule` counts makes this entry its duplicate.
  InboxReceipt store(std::string_view command, std::string_view argument, std::string_view peer,
                     ByteView block, DuplicateRule rule = DuplicateRule::AnyEarlier);

  // Failed entries identical to the one posted become its duplicates: they are covered now, and
  // the operator must not post them a second time.
  void markPosted(std::int64_t id, std::string_view result = {});
  void markFailed(std::int64_t id, std::string_view error, std::string_view failedBatch);

  // Entries in ID order; `state` filters; blocks only when asked for.
  std::vector<InboxEntry> list(std::optional<InboxState> state = std::nullopt,
                               bool withBlocks = false);
  std::optional<InboxEntry> entry(std::int64_t id);

  static std::string hashOf(std::string_view command, std::string_view argument, ByteView block);
  const std::filesystem::path& path() const { return path_; }

 private:
  UploadInbox() = default;
  // Opens `name` (a file, or ":memory:") and creates the table when missing; `durable`: a commit
  // is on disk when it returns.
  void open(const std::string& name, bool durable);
  void exec(const char* sql);
  InboxEntry readEntry(void* statement, bool withBlock);

  std::filesystem::path path_;
  std::mutex mutex_;
  sqlite3* db_ = nullptr;  // guarded by mutex_
};

}  // namespace zt::core
