/*
 * Runs the upload kinds in a background loop and sums their results into a report. run repeats
 * UploadCycle, waiting afterCycle between cycles. UploadCycle runs every kind on one shared
 * session and waits afterKind after each one. Both waits end early on termination through
 * wakeMutex_ and wake_.
 */
#include "mobile/core/send_thread.h"

#include "mobile/core/terminal_data_module.h"
#include "mobile/core/upload_kinds.h"

namespace zt::mobile {

void UploadReport::add(const UploadKindReport& kind) {
  sent += kind.sent;
  notSent += kind.notSent;
  if (kind.connected) ++connections;
  for (const std::string& error : kind.errors) errors.push_back(kind.command + ": " + error);
  kinds.push_back(kind);
}

TSendThread::TSendThread(TztDM& dm, UploadTiming timing) : dm_(dm), timing_(timing) {}

TSendThread::~TSendThread() {
  terminateAndWait();
}

void TSendThread::start() {
  // While a thread is joinable, a second call does nothing.
  if (thread_.joinable()) return;
  paused_ = false;
  thread_ = std::thread([this] { run(); });
}

void TSendThread::terminateAndWait() {
  {
    // Setting the flag under the mutex means sleepFor cannot miss the notify between checking its
    // predicate and blocking.
    std::lock_guard guard(wakeMutex_);
    terminated_ = true;
  }
  wake_.notify_all();
  // Joining from the loop's own thread would deadlock, so that case returns without joining.
  if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

bool TSendThread::sleepFor(std::chrono::milliseconds wait) {
  std::unique_lock guard(wakeMutex_);
  // wait_for returns the predicate, so the result is true only when the time ran out without
  // termination.
  return !wake_.wait_for(guard, wait, [this] { return terminated_.load(); });
}

void TSendThread::run() {
  while (!terminated_) {
    if (!paused_) {
      try {
        UploadCycle();
      } catch (const std::exception&) {
        // Dropped: whatever failed stays unsent and the next cycle tries again.
      }
    }
    if (!sleepFor(timing_.afterCycle)) break;
  }
}

UploadReport TSendThread::UploadCycle() {
  UploadReport report;
  UploadSession session{dm_, timing_};
  for (const UploadKind& kind : uploadKinds()) {
    // A kind that has passed this guard runs to its end even when Paused is set meanwhile.
    if (!paused_) {
      UploadKindReport kindReport;
      kindReport.command = kind.command;
      try {
        kind.run(session, kindReport);
      } catch (const std::exception& e) {
        // A failing kind records its message, and the cycle goes on to the next kind.
        kindReport.errors.push_back(e.what());
      }
      report.add(kindReport);
    }
    // The wait also follows kinds skipped while paused.
    if (!sleepFor(timing_.afterKind)) break;
  }
  return report;
}

}  // namespace zt::mobile
