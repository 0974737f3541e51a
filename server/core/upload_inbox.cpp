/*
 * Keeps every received upload in an SQLite table, with a content hash used to spot repeats and a
 * state that moves from stored to posted, failed or duplicate. store() hashes the upload, looks
 * for an earlier entry with that hash in the states the DuplicateRule counts, and inserts the new
 * row, all in one immediate transaction. markPosted() and markFailed() later record the posting's
 * outcome on that row. Every public operation takes mutex_ before it touches db_, and each
 * statement is wrapped in the local Statement class so that it is finalised on every path, throws
 * included.
 */
#include "server/core/upload_inbox.h"

#include <sodium.h>
#include <sqlite3.h>

#include "common/date_text.h"
#include "common/wire_date.h"

namespace zt::core {
namespace {

// STATE holds InboxState as a number (0 stored, 1 posted, 2 failed, 3 duplicate), which readEntry
// and list rely on. The HASH index serves the duplicate lookup and the STATE index serves the
// filtered list.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS UPLOADS ("
    " ID INTEGER PRIMARY KEY,"
    " RECEIVED TEXT NOT NULL,"
    " PEER TEXT NOT NULL,"
    " COMMAND TEXT NOT NULL,"
    " ARGUMENT TEXT NOT NULL DEFAULT '',"
    " BLOCK BLOB NOT NULL,"
    " HASH TEXT NOT NULL,"
    " STATE INTEGER NOT NULL DEFAULT 0,"
    " ATTEMPTS INTEGER NOT NULL DEFAULT 0,"
    " FINISHED TEXT NOT NULL DEFAULT '',"
    " ERROR TEXT NOT NULL DEFAULT '',"
    " FAILEDBATCH TEXT NOT NULL DEFAULT '',"
    " DUPLICATEOF INTEGER NOT NULL DEFAULT 0,"
    " RESULT TEXT NOT NULL DEFAULT '');"
    "CREATE INDEX IF NOT EXISTS UPLOADS_HASH ON UPLOADS (HASH);"
    "CREATE INDEX IF NOT EXISTS UPLOADS_STATE ON UPLOADS (STATE);";

// readEntry reads these columns by position in exactly this order, and it reads BLOCK at index 13
// only when asked.
constexpr const char* kColumns =
    "ID, RECEIVED, PEER, COMMAND, ARGUMENT, HASH, STATE, ATTEMPTS, FINISHED, ERROR, FAILEDBATCH, "
    "DUPLICATEOF, RESULT, BLOCK";

std::string now() {
  return formatIsoDateTime(wire::toWireDate(wire::nowLocal()));
}

// A prepared statement that is finalised on every path.
class Statement {
 public:
  Statement(sqlite3* db, const std::string& sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st_, nullptr) != SQLITE_OK) fail();
  }
  ~Statement() { sqlite3_finalize(st_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& bind(int index, std::string_view text) {
    // An empty view may have no data pointer, which SQLite would bind as NULL.
    check(sqlite3_bind_text(st_, index, text.empty() ? "" : text.data(),
                            static_cast<int>(text.size()), SQLITE_TRANSIENT));
    return *this;
  }
  Statement& bind(int index, std::int64_t value) {
    check(sqlite3_bind_int64(st_, index, value));
    return *this;
  }
  Statement& bindBlob(int index, ByteView bytes) {
    check(sqlite3_bind_blob64(st_, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT));
    return *this;
  }
  // Returns true while a row is available and false once the statement is done. Any other result
  // code throws with the connection's message.
  bool step() {
    const int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) fail();
    return false;
  }
  sqlite3_stmt* get() { return st_; }

 private:
  void check(int rc) {
    if (rc != SQLITE_OK) fail();
  }
  [[noreturn]] void fail() { throw InboxError(std::string("upload inbox: ") + sqlite3_errmsg(db_)); }

  sqlite3* db_;
  sqlite3_stmt* st_ = nullptr;
};

// A NULL column gives an empty string. The length comes from sqlite3_column_bytes, so embedded
// zero bytes are kept.
std::string textOf(sqlite3_stmt* st, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(st, column)))
              : std::string();
}

}  // namespace

std::string_view stateName(InboxState state) {
  switch (state) {
    case InboxState::Stored:
      return "stored";
    case InboxState::Posted:
      return "posted";
    case InboxState::Failed:
      return "failed";
    case InboxState::Duplicate:
      return "duplicate";
  }
  return "unknown";
}

UploadInbox::UploadInbox(const std::filesystem::path& exeDir) : path_(exeDir / kFileName) {
  open(path_.string(), true);
}

std::unique_ptr<UploadInbox> UploadInbox::inMemory() {
  std::unique_ptr<UploadInbox> inbox(new UploadInbox());
  inbox->open(":memory:", false);
  return inbox;
}

// sqlite3_open_v2 can hand back a handle even when it fails, so that handle is closed; a null
// handle means allocation failed. A busy timeout of ten seconds makes a locked database wait
// rather than fail at once. A failure while setting up the schema also closes the connection, so
// no half-open db_ is left behind.
void UploadInbox::open(const std::string& name, bool durable) {
  if (sqlite3_open_v2(name.c_str(), &db_,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK) {
    const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw InboxError("upload inbox " + name + ": " + message);
  }
  sqlite3_busy_timeout(db_, 10000);
  try {
    // WAL with full synchronisation: a commit is on disk when it returns, also across a power
    // cut, and readers (the operator's list) do not block the connection threads.
    if (durable) {
      exec("PRAGMA journal_mode = WAL");
      exec("PRAGMA synchronous = FULL");
    }
    exec(kSchema);
  } catch (...) {
    sqlite3_close(db_);
    db_ = nullptr;
    throw;
  }
}

UploadInbox::~UploadInbox() {
  sqlite3_close(db_);
}

// Prefers the error text that sqlite3_exec returned and then frees it. Without such text, the
// connection's last message is used.
void UploadInbox::exec(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string message = error ? error : sqlite3_errmsg(db_);
    sqlite3_free(error);
    throw InboxError("upload inbox: " + message);
  }
}

// Hashes with 32-byte BLAKE2b, so the result is 64 hex characters. sodium_init may run on every
// call, and only a negative result counts as failure.
std::string UploadInbox::hashOf(std::string_view command, std::string_view argument,
                                ByteView block) {
  if (sodium_init() < 0) throw InboxError("libsodium could not be initialised");
  crypto_generichash_state state;
  unsigned char out[32];
  crypto_generichash_init(&state, nullptr, 0, sizeof out);
  // Lengths first, so that no two different (command, argument, block) give the same input.
  const std::uint64_t sizes[] = {command.size(), argument.size(), block.size()};
  // For example, ('AB', 'C') and ('A', 'BC') join to the same bytes, but their sizes (2, 1) and
  // (1, 2) differ.
  crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(sizes), sizeof sizes);
  crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(command.data()),
                            command.size());
  crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(argument.data()),
                            argument.size());
  crypto_generichash_update(&state, block.data(), block.size());
  crypto_generichash_final(&state, out, sizeof out);
  char hex[sizeof out * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, out, sizeof out);
  return hex;
}

InboxReceipt UploadInbox::store(std::string_view command, std::string_view argument,
                                std::string_view peer, ByteView block, DuplicateRule rule) {
  const std::string hash = hashOf(command, argument, block);
  std::lock_guard guard(mutex_);
  // BEGIN IMMEDIATE takes the write lock before the lookup, so no other connection can insert the
  // same hash between the search and the insert.
  exec("BEGIN IMMEDIATE");
  try {
    InboxReceipt receipt;
    receipt.hash = hash;
    if (rule != DuplicateRule::NeverDuplicate) {
      // Duplicate rows (state 3) are never matched, so a new duplicate always points at the
      // earliest entry with its hash that is stored, posted or, under AnyEarlier only, failed.
      const char* states = rule == DuplicateRule::AnyEarlier ? "(0, 1, 2)" : "(0, 1)";
      Statement find(db_, std::string("SELECT ") + kColumns +
                              " FROM UPLOADS WHERE HASH = ?1 AND STATE IN " + states +
                              " ORDER BY ID LIMIT 1");
      find.bind(1, hash);
      if (find.step()) receipt.original = readEntry(find.get(), false);
    }
    Statement insert(db_,
                     "INSERT INTO UPLOADS (RECEIVED, PEER, COMMAND, ARGUMENT, BLOCK, HASH, STATE, "
                     "DUPLICATEOF, FINISHED) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    const std::string when = now();
    insert.bind(1, when).bind(2, peer).bind(3, command).bind(4, argument).bindBlob(5, block);
    insert.bind(6, hash);
    // A duplicate is inserted already in its final state 3, points at the original and is finished
    // at its own received time. Any other entry gets state 0, DUPLICATEOF 0 and an empty FINISHED.
    insert.bind(7, std::int64_t{receipt.original ? 3 : 0});
    insert.bind(8, receipt.original ? receipt.original->id : std::int64_t{0});
    insert.bind(9, receipt.original ? std::string_view(when) : std::string_view());
    insert.step();
    receipt.id = sqlite3_last_insert_rowid(db_);
    exec("COMMIT");
    return receipt;
  } catch (...) {
    // The rollback's own result is ignored so that the original exception is the one that
    // propagates.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

void UploadInbox::markPosted(std::int64_t id, std::string_view result) {
  std::lock_guard guard(mutex_);
  exec("BEGIN IMMEDIATE");
  try {
    const std::string when = now();
    // A success counts as an attempt and clears the error and failed batch left by any earlier
    // failure.
    Statement update(db_,
                     "UPDATE UPLOADS SET STATE = 1, ATTEMPTS = ATTEMPTS + 1, FINISHED = ?2, "
                     "RESULT = ?3, ERROR = '', FAILEDBATCH = '' WHERE ID = ?1");
    update.bind(1, id).bind(2, when).bind(3, result);
    update.step();
    // In the same transaction, failed entries with this entry's hash become duplicates of it. For
    // example, if entries 4 and 9 failed with hash H and entry 12 with hash H is then posted,
    // entries 4 and 9 get state 3 and DUPLICATEOF 12.
    Statement covered(db_,
                      "UPDATE UPLOADS SET STATE = 3, DUPLICATEOF = ?1, FINISHED = ?2 WHERE STATE = "
                      "2 AND ID <> ?1 AND HASH = (SELECT HASH FROM UPLOADS WHERE ID = ?1)");
    covered.bind(1, id).bind(2, when);
    covered.step();
    exec("COMMIT");
  } catch (...) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

void UploadInbox::markFailed(std::int64_t id, std::string_view error,
                             std::string_view failedBatch) {
  std::lock_guard guard(mutex_);
  // This single statement runs in SQLite's implicit transaction, so no BEGIN is needed. RESULT
  // from any earlier posting is left as it was.
  Statement update(db_,
                   "UPDATE UPLOADS SET STATE = 2, ATTEMPTS = ATTEMPTS + 1, FINISHED = ?2, "
                   "ERROR = ?3, FAILEDBATCH = ?4 WHERE ID = ?1");
  update.bind(1, id).bind(2, now()).bind(3, error).bind(4, failedBatch);
  update.step();
}

InboxEntry UploadInbox::readEntry(void* statement, bool withBlock) {
  auto* st = static_cast<sqlite3_stmt*>(statement);
  InboxEntry e;
  e.id = sqlite3_column_int64(st, 0);
  e.received = textOf(st, 1);
  e.peer = textOf(st, 2);
  e.command = textOf(st, 3);
  e.argument = textOf(st, 4);
  e.hash = textOf(st, 5);
  const auto state = sqlite3_column_int(st, 6);
  // Any stored number other than 1, 2 or 3 reads as Stored.
  e.state = state == 1   ? InboxState::Posted
            : state == 2 ? InboxState::Failed
            : state == 3 ? InboxState::Duplicate
                         : InboxState::Stored;
  e.attempts = sqlite3_column_int(st, 7);
  e.finished = textOf(st, 8);
  e.error = textOf(st, 9);
  e.failedBatch = textOf(st, 10);
  e.duplicateOf = sqlite3_column_int64(st, 11);
  e.result = textOf(st, 12);
  if (withBlock) {
    // The bytes are copied out because SQLite's blob pointer stays valid only until the statement
    // steps again.
    const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(st, 13));
    e.block.assign(data, data + sqlite3_column_bytes(st, 13));
  }
  return e;
}

std::vector<InboxEntry> UploadInbox::list(std::optional<InboxState> state, bool withBlocks) {
  std::lock_guard guard(mutex_);
  Statement select(db_, std::string("SELECT ") + kColumns + " FROM UPLOADS" +
                            (state ? " WHERE STATE = ?1" : "") + " ORDER BY ID");
  // The enum's numeric value is what STATE holds, so filtering on Stored matches 0.
  if (state) select.bind(1, std::int64_t{static_cast<int>(*state)});
  std::vector<InboxEntry> out;
  while (select.step()) out.push_back(readEntry(select.get(), withBlocks));
  return out;
}

// Returns nullopt when no row has that ID. A found entry always carries its block.
std::optional<InboxEntry> UploadInbox::entry(std::int64_t id) {
  std::lock_guard guard(mutex_);
  Statement select(db_, std::string("SELECT ") + kColumns + " FROM UPLOADS WHERE ID = ?1");
  select.bind(1, id);
  if (!select.step()) return std::nullopt;
  return readEntry(select.get(), true);
}

}  // namespace zt::core
