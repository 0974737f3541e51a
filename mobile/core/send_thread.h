#pragma once
// TSendThread: the background upload of the documents written on the terminal. Every cycle it
// runs the sixteen upload kinds in order, each over one connection of its own (none when the
// kind has nothing unsent), and marks an item sent only when the server echoed its length.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zt::mobile {

class TztDM;

struct UploadTiming {
  std::chrono::milliseconds afterKind{1000};   // between kinds
  std::chrono::milliseconds afterCycle{5000};  // between cycles
  std::chrono::milliseconds afterBlock{250};   // after every SendBlock
};

// What one kind did in a cycle; `command` names the kind by its upload command.
struct UploadKindReport {
  std::string command;
  int sent = 0;
  int notSent = 0;
  bool connected = false;  // a connection was opened for it
  std::vector<std::string> errors;
};

// What one cycle did, for the headless mode, the load simulator and the tests.
struct UploadReport {
  int sent = 0;         // items echoed and marked
  int notSent = 0;      // items tried and left unsent (no connection, wrong echo, error)
  int connections = 0;  // connections opened
  std::vector<std::string> errors;      // each prefixed with its kind's command
  std::vector<UploadKindReport> kinds;  // the kinds that ran, in order
  bool ok() const { return notSent == 0 && errors.empty(); }
  void add(const UploadKindReport& kind);
};

class TSendThread {
 public:
  explicit TSendThread(TztDM& dm, UploadTiming timing = {});
  // Requests termination and waits for the thread.
  ~TSendThread();
  TSendThread(const TSendThread&) = delete;
  TSendThread& operator=(const TSendThread&) = delete;

  // StartSendThread: starts the loop (cycle, 5-second wait, until terminated).
  void start();
  // Asks the loop to end (it ends after the current kind) and waits for it.
  void terminateAndWait();
  bool terminated() const { return terminated_; }

  // Paused: while set, every kind that has not yet started does nothing.
  void setPaused(bool paused) { paused_ = paused; }
  bool paused() const { return paused_; }

  // UploadCycle: the sixteen kinds once, on the calling thread.
  UploadReport UploadCycle();

 private:
  void run();
  // Waits `wait` or until termination is requested; false when it was requested.
  bool sleepFor(std::chrono::milliseconds wait);

  TztDM& dm_;
  UploadTiming timing_;
  std::atomic<bool> paused_{false};
  std::atomic<bool> terminated_{false};
  std::mutex wakeMutex_;
  std::condition_variable wake_;
  std::thread thread_;
};

}  // namespace zt::mobile
