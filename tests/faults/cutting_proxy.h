#pragma once
// A TCP proxy on loopback between terminals and the server that resets a connection at a
// chosen stage of an upload: after the command line (before the length), in the middle of the
// block, after the whole block but before the echo reaches the terminal, or right after the
// echo. Only the next `connections` connections are cut; later ones are relayed whole.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace zt::faults {

enum class CutPoint { BeforeLength, MidBlock, BeforeEcho, AfterEcho };

const char* cutPointName(CutPoint point);

class CuttingProxy {
 public:
  explicit CuttingProxy(std::uint16_t serverPort);
  ~CuttingProxy();
  CuttingProxy(const CuttingProxy&) = delete;
  CuttingProxy& operator=(const CuttingProxy&) = delete;

  std::uint16_t port() const { return port_; }
  void cutNext(CutPoint point, int connections);
  // Connections actually reset so far.
  int cutsMade() const { return cutsMade_; }

 private:
  void acceptLoop();
  void relay(int client, bool cut, CutPoint point);

  std::uint16_t serverPort_;
  std::uint16_t port_ = 0;
  int listener_ = -1;
  std::atomic<bool> stopping_{false};
  std::atomic<int> cutsMade_{0};
  std::mutex mutex_;
  CutPoint point_ = CutPoint::BeforeLength;  // guarded by mutex_
  int cutsLeft_ = 0;                         // guarded by mutex_
  std::vector<std::thread> relays_;          // guarded by mutex_
  std::thread acceptor_;
};

}  // namespace zt::faults
