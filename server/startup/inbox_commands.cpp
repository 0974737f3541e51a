/*
 * Runs the operator's inbox commands. runInboxCommand checks the argument count for each verb and
 * hands off to list, show or repost, which work on the inbox in exeDir and print to `out`. Only
 * repost touches the ERP: it reads the settings, connects an adapter for this run alone, and
 * passes each chosen failed entry to repostFailedUpload. Exit codes are 0 done, 1 failure, 2
 * usage.
 */
#include "server/startup/inbox_commands.h"

#include <optional>

#include "common/number_text.h"
#include "server/core/upload_inbox.h"
#include "server/protocol/upload_posting.h"
#include "server/startup/connected_adapter.h"

namespace zt::startup {
namespace {

// known separates an unrecognised word from "all"; both leave state empty.
struct StateFilter {
  bool known = false;
  std::optional<core::InboxState> state;  // none: every state
};

// Compares the word exactly with core::stateName of each of the four states, so its case must
// match.
StateFilter stateFilter(const std::string& word) {
  using core::InboxState;
  if (word == "all") return {true, std::nullopt};
  for (const InboxState state : {InboxState::Stored, InboxState::Posted, InboxState::Failed,
                                 InboxState::Duplicate}) {
    if (word == core::stateName(state)) return {true, state};
  }
  return {};
}

// The first line of a text, for one-line listings.
std::string firstLine(const std::string& text) {
  // With no line break, find_first_of gives npos and substr keeps the whole text.
  return text.substr(0, text.find_first_of("\r\n"));
}

void printEntry(const core::InboxEntry& e, std::ostream& out) {
  out << "#" << e.id << "  " << e.received << "  " << e.peer << "  " << e.command;
  if (!e.argument.empty()) out << " " << e.argument;
  out << "  " << core::stateName(e.state);
  if (e.state == core::InboxState::Duplicate) out << " of #" << e.duplicateOf;
  if (!e.error.empty()) out << "  " << firstLine(e.error);
  out << "\n";
}

int list(core::UploadInbox& inbox, const std::string& which, std::ostream& out) {
  const StateFilter filter = stateFilter(which);
  // An unknown filter word is a usage error (exit 2) and prints nothing.
  if (!filter.known) return 2;
  const auto entries = inbox.list(filter.state);
  for (const auto& e : entries) printEntry(e, out);
  out << entries.size() << " upload(s)\n";
  return 0;
}

int show(core::UploadInbox& inbox, const std::string& id, std::ostream& out) {
  const auto number = parseWholeNumber(id);
  // A non-numeric id skips the lookup and is reported the same way as an unknown one.
  const auto entry = number ? inbox.entry(*number) : std::nullopt;
  if (!entry) {
    out << "no upload #" << id << "\n";
    return 1;
  }
  printEntry(*entry, out);
  out << "bytes: " << entry->block.size() << ", attempts: " << entry->attempts
      << ", finished: " << entry->finished << "\n";
  if (!entry->error.empty()) out << "error:\n" << entry->error << "\n";
  if (!entry->failedBatch.empty()) out << "failed batch:\n" << entry->failedBatch << "\n";
  return 0;
}

int repost(const std::filesystem::path& exeDir, core::UploadInbox& inbox, const std::string& which,
           std::ostream& out) {
  std::vector<std::int64_t> ids;
  if (which == "all") {
    // "all" takes the failed entries once, before any repost runs.
    for (const auto& e : inbox.list(core::InboxState::Failed)) ids.push_back(e.id);
  } else if (const auto id = parseWholeNumber(which)) {
    ids.push_back(*id);
  } else {
    return 2;
  }
  // Returns before the settings are read, so no ERP connection is made when there is nothing to
  // repost.
  if (ids.empty()) {
    out << "no failed uploads\n";
    return 0;
  }
  const core::ServerSettings settings = core::readServerSettings(exeDir);
  auto adapter = connectConfiguredAdapter(settings, exeDir, {});
  if (!adapter) {
    out << "no ERP product is configured in ZENTARO.DAT\n";
    return 1;
  }
  protocol::SharedAdapter shared(adapter.get());
  int failures = 0;
  for (const std::int64_t id : ids) {
    // An InboxError for one id, such as an id that names no failed entry, is printed and counted,
    // and the loop goes on to the remaining ids.
    try {
      const auto outcome = protocol::repostFailedUpload(shared, inbox, settings, id);
      out << "#" << id << (outcome.posted ? " posted" : " failed again: " + firstLine(outcome.error))
          << "\n";
      failures += outcome.posted ? 0 : 1;
    } catch (const core::InboxError& e) {
      out << e.what() << "\n";
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}

}  // namespace

int runInboxCommand(const std::filesystem::path& exeDir, const std::vector<std::string>& args,
                    std::ostream& out) {
  if (args.empty()) return 2;
  core::UploadInbox inbox(exeDir);
  const std::string& verb = args[0];
  const std::string value = args.size() > 1 ? args[1] : "";
  // list takes zero or one argument and defaults to failed; show and repost need exactly one.
  if (verb == "list" && args.size() <= 2) return list(inbox, value.empty() ? "failed" : value, out);
  if (verb == "show" && args.size() == 2) return show(inbox, value, out);
  if (verb == "repost" && args.size() == 2) return repost(exeDir, inbox, value, out);
  return 2;
}

}  // namespace zt::startup
