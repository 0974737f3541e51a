/*
 * Blocks SIGINT and SIGTERM in the calling thread and ignores SIGPIPE. wait() takes either signal
 * with sigwait on the same set, which requires them blocked.
 */
#include "net/stop_signals.h"

#include <pthread.h>
#include <signal.h>

#include <csignal>

namespace zt::net {
namespace {

sigset_t stopSet() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  return set;
}

}  // namespace

StopSignals::StopSignals() {
  const sigset_t set = stopSet();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  std::signal(SIGPIPE, SIG_IGN);
}

void StopSignals::wait() {
  const sigset_t set = stopSet();
  int received = 0;
  // Which of the two signals arrived is discarded.
  sigwait(&set, &received);
}

}  // namespace zt::net
