#pragma once
// How a headless server waits for its end: SIGINT and SIGTERM are blocked before any thread
// starts (threads inherit the mask), so only the waiting main thread receives them; SIGPIPE is
// ignored, so a terminal that hangs up mid-write is an error on that socket, not the end.
namespace zt::net {

class StopSignals {
 public:
  StopSignals();  // call first in main, before any thread exists
  // Blocks until SIGINT or SIGTERM arrives.
  void wait();
};

}  // namespace zt::net
