// Load simulator: N terminals, each on a thread of its own with a home of its own, built on the
// terminal core, against the ztuniserver program (a child process serving an embedded demo
// ERP). Every terminal runs a full data update and then uploads K documents of mixed kinds
// (sales invoices, collections, warehouse transfers, counts). Prints per-session percentiles,
// documents per second, errors and the server's peak memory and thread count. With --soak S
// the terminals keep uploading for S seconds while the server's RSS, open descriptors and
// threads are sampled, and the report says whether they grew.
// Usage: load_simulator [--terminals N] [--documents K] [--stock N] [--customers N] [--soak S]
//                       [--max-connections M]
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "common/number_text.h"
#include "common/sql_text.h"
#include "mobile/core/data_update.h"
#include "mobile/core/local_schema.h"
#include "mobile/core/send_thread.h"
#include "mobile/core/terminal_data_module.h"
#include "mobile/core/user_feedback.h"
#include "server/core/upload_inbox.h"
#include "support/server_process.h"
#include "support/test_paths.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Options {
  int terminals = 50;
  int documents = 10;
  int stock = 300;
  int customers = 100;
  int soakSeconds = 0;
  int maxConnections = 0;  // DATABASE/MAXCONNECTIONS of the server; 0 keeps its default
};

Options parseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    const int value = std::atoi(argv[i + 1]);
    if (name == "--terminals")
      o.terminals = value;
    else if (name == "--documents")
      o.documents = value;
    else if (name == "--stock")
      o.stock = value;
    else if (name == "--customers")
      o.customers = value;
    else if (name == "--soak")
      o.soakSeconds = value;
    else if (name == "--max-connections")
      o.maxConnections = value;
    else
      throw std::runtime_error("unknown option " + name);
  }
  if (o.terminals < 1 || o.documents < 0 || o.stock < 1 || o.customers < 1 || o.soakSeconds < 0 ||
      o.maxConnections < 0) {
    throw std::runtime_error("sizes must be positive");
  }
  return o;
}

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The server's figures from /proc: resident and peak memory (kB), threads, open descriptors.
struct ProcessSample {
  double at = 0;  // seconds since the start
  long rssKb = 0;
  long hwmKb = 0;
  long threads = 0;
  long fds = 0;
};

long statusField(const std::string& status, const std::string& name) {
  const auto at = status.find("\n" + name + ":");
  return at == std::string::npos ? 0 : std::atol(status.c_str() + at + name.size() + 2);
}

ProcessSample sampleProcess(pid_t pid, double at) {
  const fs::path proc = fs::path("/proc") / std::to_string(pid);
  const std::string status = "\n" + readFile(proc / "status");
  ProcessSample s;
  s.at = at;
  s.rssKb = statusField(status, "VmRSS");
  s.hwmKb = statusField(status, "VmHWM");
  s.threads = statusField(status, "Threads");
  std::error_code error;
  for (fs::directory_iterator it(proc / "fd", error), end; !error && it != end;
       it.increment(error)) {
    ++s.fds;
  }
  return s;
}

// What one terminal measured.
struct Session {
  double updateSeconds = -1;  // -1: the update failed
  std::vector<double> uploadSeconds;
  int documentsSent = 0;
  int errors = 0;
  std::string firstError;
};

// Local documents on the demo's master data (stock card 1 with unit 1, customer 1, warehouses
// 1 and 2, staff 1); kinds in turn: invoice, collection, transfer, count.
class DocumentWriter {
 public:
  explicit DocumentWriter(zt::mobile::LocalDatabase& db, int terminal)
      : db_(db), prefix_("L" + std::to_string(terminal) + "-") {}

  void write(int count) {
    auto guard = db_.lock();
    db_.execute("BEGIN");
    for (int i = 0; i < count; ++i) writeOne(next_++);
    db_.execute("COMMIT");
  }

 private:
  void writeOne(int n) {
    using zt::formatInteger;
    const std::string k = formatInteger(n + 1);
    const std::string belgeNo = zt::sqlQuote(prefix_ + k);
    switch (n % 4) {
      case 0:
      case 2: {
        const std::string stem = n % 4 == 0 ? "SATFAT" : "DEPOHAREKET";
        const bool warehouse = n % 4 == 2;
        db_.execute("INSERT INTO TBL" + stem +
                    "BASLIK (KARTNO, BELGENO, CARIID, DEPOID, PERSONELID, TUTARI, KDV, TARIH, "
                    "KAYITTARIHI, VADE, AY, YIL, DELETED, ENTEGRE" +
                    (warehouse ? ", GIRDEPOID" : "") + ") VALUES (" + k + ", " + belgeNo +
                    ", 1, 1, 1, 12.5, 2.25, '2026-03-02 10:15:00', '2026-03-02 10:15:30', "
                    "'2026-04-01 00:00:00', 3, 2026, 0, 0" +
                    (warehouse ? ", 2" : "") + ")");
        db_.execute("INSERT INTO TBL" + stem +
                    "HAREKET (FATURAID, STOKID, BIRIMID, MIKTARI, KDV, FIYATI, SIRANO) VALUES (" +
                    k + ", 1, 1, 2, 18, 6.25, 1)");
        break;
      }
      case 1:
        db_.execute(
            "INSERT INTO TBLCARIGIRIS (KARTNO, BELGENO, TARIH, CARIID, PERSONELID, "
            "TUTARI, KASA, KAYITTARIHI, ENTEGRE) VALUES (" +
            k + ", " + belgeNo + ", '2026-03-02 11:00:00', 1, 1, 50, 1, '2026-03-02 11:00:00', 0)");
        db_.execute("INSERT INTO TBLCARIGIRISDETAY (BASLIKID, TUTAR, SIRANO, ISLEM) VALUES (" + k +
                    ", 50, 1, 0)");
        break;
      default:
        db_.execute("INSERT INTO TBLSAYIM (SAYIMADI, BIRIMID, MIKTAR, ENTEGRE) VALUES (" +
                    zt::sqlQuote(prefix_ + "SAYIM-" + k) + ", 1, 4, 0)");
        break;
    }
  }

  zt::mobile::LocalDatabase& db_;
  std::string prefix_;
  int next_ = 0;
};

constexpr zt::mobile::UploadTiming kNoWaits{
    std::chrono::milliseconds(0), std::chrono::milliseconds(0), std::chrono::milliseconds(0)};

// Uploads what is unsent (a few cycles at most); returns the items sent.
int uploadAll(zt::mobile::TztDM& dm, Session& session) {
  int sent = 0;
  for (int cycle = 0; cycle < 5; ++cycle) {
    zt::mobile::TSendThread upload(dm, kNoWaits);
    const zt::mobile::UploadReport report = upload.UploadCycle();
    sent += report.sent;
    if (!report.errors.empty() && session.firstError.empty()) {
      session.firstError = report.errors.front();
    }
    session.errors += static_cast<int>(report.errors.size());
    if (report.notSent == 0) break;
  }
  return sent;
}

void runTerminal(int index, std::uint16_t port, const Options& o, Clock::time_point soakEnd,
                 std::atomic<int>& updated, Session& session) {
  try {
    zt::test::TempDir home;
    std::ofstream(zt::mobile::settingsFilePath(home.path()))
        << "[SERVER]\nIP=127.0.0.1\nPort=" << port << "\n";
    zt::mobile::SilentFeedback feedback;
    zt::mobile::TztDM dm(home.path(), feedback);
    const auto updateStart = Clock::now();
    bool reached = false;
    try {
      reached = zt::mobile::runFullRebuild(dm);
    } catch (...) {
      ++updated;  // past its update, for the soak series
      throw;
    }
    ++updated;
    if (!reached) {
      ++session.errors;
      session.firstError = "the data update did not reach the server";
      return;
    }
    session.updateSeconds = secondsSince(updateStart);
    dm.openStandardDatabase();
    DocumentWriter writer(dm.db(), index);
    do {
      writer.write(o.documents);
      const auto uploadStart = Clock::now();
      session.documentsSent += uploadAll(dm, session);
      session.uploadSeconds.push_back(secondsSince(uploadStart));
    } while (Clock::now() < soakEnd);
  } catch (const std::exception& e) {
    ++session.errors;
    if (session.firstError.empty()) session.firstError = e.what();
  }
}

// One terminal's full data update with the server to itself: the yardstick for the update times
// under load. Negative when the update failed.
double soloUpdateSeconds(std::uint16_t port) {
  zt::test::TempDir home;
  std::ofstream(zt::mobile::settingsFilePath(home.path()))
      << "[SERVER]\nIP=127.0.0.1\nPort=" << port << "\n";
  zt::mobile::SilentFeedback feedback;
  zt::mobile::TztDM dm(home.path(), feedback);
  const auto start = Clock::now();
  return zt::mobile::runFullRebuild(dm) ? secondsSince(start) : -1;
}

double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto rank =
      static_cast<std::size_t>(p / 100.0 * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(rank, values.size() - 1)];
}

void printPercentiles(const char* what, const std::vector<double>& seconds) {
  std::printf("%-22s n=%-5zu p50 %8.3f s  p95 %8.3f s  p99 %8.3f s\n", what, seconds.size(),
              percentile(seconds, 50), percentile(seconds, 95), percentile(seconds, 99));
}

// Growth between the first and the last third of the samples, in percent of the first.
double growthPercent(const std::vector<ProcessSample>& samples, long ProcessSample::*field) {
  const std::size_t third = samples.size() / 3;
  if (third == 0) return 0;
  double first = 0;
  double last = 0;
  for (std::size_t i = 0; i < third; ++i) {
    first += static_cast<double>(samples[i].*field);
    last += static_cast<double>(samples[samples.size() - 1 - i].*field);
  }
  return first > 0 ? (last - first) / first * 100.0 : 0;
}

// The server's inbox once its postings are finished (a minute at most): how many uploads
// ended in each state, to hold against the documents the terminals were told were sent.
void printInbox(const fs::path& serverHome) {
  zt::core::UploadInbox inbox(serverHome);
  std::vector<zt::core::InboxEntry> entries;
  auto countOf = [&](zt::core::InboxState state) {
    return std::count_if(entries.begin(), entries.end(),
                         [state](const auto& e) { return e.state == state; });
  };
  for (int i = 0; i < 600; ++i) {
    entries = inbox.list();
    if (countOf(zt::core::InboxState::Stored) == 0) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  std::printf("server inbox: posted %ld, failed %ld, duplicate %ld, still stored %ld\n",
              static_cast<long>(countOf(zt::core::InboxState::Posted)),
              static_cast<long>(countOf(zt::core::InboxState::Failed)),
              static_cast<long>(countOf(zt::core::InboxState::Duplicate)),
              static_cast<long>(countOf(zt::core::InboxState::Stored)));
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const Options o = parseOptions(argc, argv);
    zt::test::TempDir serverHome;
    zt::test::ServerProcess server(serverHome.path(), o.stock, o.customers);
    if (o.maxConnections > 0) {
      server.setSetting("DATABASE", "MAXCONNECTIONS", std::to_string(o.maxConnections));
    }
    if (!server.start()) throw std::runtime_error("ztuniserver did not start: " + server.output());
    std::printf("server pid %d on port %u; %d terminals x %d documents; stock %d, customers %d\n",
                static_cast<int>(server.pid()), server.port(), o.terminals, o.documents, o.stock,
                o.customers);

    const double solo = soloUpdateSeconds(server.port());
    std::printf("one terminal alone: full data update %.3f s\n", solo);

    const auto start = Clock::now();
    const auto soakEnd = start + std::chrono::seconds(o.soakSeconds);
    std::vector<ProcessSample> samples;
    long peakThreads = 0;
    std::atomic<bool> done{false};
    std::atomic<int> updated{0};
    std::thread sampler([&] {
      // Every half second for the peaks; into the soak series every five seconds once every
      // terminal is past its data update (uploads only, so growth is not the warm-up).
      double nextSeries = 0;
      while (!done) {
        const ProcessSample s = sampleProcess(server.pid(), secondsSince(start));
        peakThreads = std::max(peakThreads, s.threads);
        if (updated == o.terminals && s.at >= nextSeries) {
          samples.push_back(s);
          nextSeries = s.at + 5;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
      }
    });

    std::vector<Session> sessions(static_cast<std::size_t>(o.terminals));
    std::vector<std::thread> terminals;
    for (int i = 0; i < o.terminals; ++i) {
      terminals.emplace_back(runTerminal, i, server.port(), std::cref(o), soakEnd,
                             std::ref(updated), std::ref(sessions[static_cast<std::size_t>(i)]));
    }
    for (std::thread& t : terminals) t.join();
    const double wall = secondsSince(start);
    done = true;
    sampler.join();
    const ProcessSample last = sampleProcess(server.pid(), wall);

    std::vector<double> updates;
    std::vector<double> uploads;
    int sent = 0;
    int errors = 0;
    double uploadBusy = 0;
    for (const Session& s : sessions) {
      if (s.updateSeconds >= 0) updates.push_back(s.updateSeconds);
      for (double u : s.uploadSeconds) uploadBusy += u;
      uploads.insert(uploads.end(), s.uploadSeconds.begin(), s.uploadSeconds.end());
      sent += s.documentsSent;
      errors += s.errors;
      if (!s.firstError.empty()) std::printf("error: %s\n", s.firstError.c_str());
    }
    printPercentiles("full data update", updates);
    if (solo > 0) {
      std::printf("update p95 / one terminal alone: %.1f\n", percentile(updates, 95) / solo);
    }
    printPercentiles("upload of K documents", uploads);
    std::printf(
        "documents sent %d in %.1f s wall: %.1f documents/s overall, %.1f per terminal "
        "upload second\n",
        sent, wall, sent / wall, uploadBusy > 0 ? sent / uploadBusy : 0.0);
    std::printf("errors %d; failed updates %zu\n", errors, sessions.size() - updates.size());
    std::printf("server: peak memory (VmHWM) %ld kB, peak threads %ld, now %ld threads, %ld fds\n",
                last.hwmKb, std::max(peakThreads, last.threads), last.threads, last.fds);
    printInbox(serverHome.path());
    if (o.soakSeconds > 0) {
      std::printf("soak samples (s, RSS kB, fds, threads):");
      for (const ProcessSample& s : samples) {
        std::printf(" [%.0f %ld %ld %ld]", s.at, s.rssKb, s.fds, s.threads);
      }
      std::printf("\n");
      const double rss = growthPercent(samples, &ProcessSample::rssKb);
      const double fds = growthPercent(samples, &ProcessSample::fds);
      const double threads = growthPercent(samples, &ProcessSample::threads);
      std::printf("growth first->last third: RSS %+.1f%%, fds %+.1f%%, threads %+.1f%% (%s)\n", rss,
                  fds, threads, rss > 10 || fds > 10 || threads > 10 ? "GROWS" : "steady");
    }
    server.stop();
    return errors == 0 ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "load_simulator: %s\n", e.what());
    return 2;
  }
}
