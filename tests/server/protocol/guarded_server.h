#pragma once
// Helpers for watching what the server does with a connection under its limits.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "support/server_fixture.h"
#include "support/test_client.h"

namespace zt::test {

// The protocol fixture applies the connection limits of its settings text.
using GuardedServer = RunningServer;

// True when the connection answers a command.
inline bool answers(TestClient& client) {
  try {
    client.sendLine("GETDATETIME");
    return client.readReply().size() == 12;
  } catch (const std::exception&) {
    return false;
  }
}

// Sends `bytes` one at a time, `pause` apart, until the server closes the connection. Returns
// how many bytes went out before it did.
inline std::size_t trickleUntilClosed(TestClient& client, const std::string& bytes,
                                      std::chrono::milliseconds pause) {
  for (std::size_t sent = 0; sent < bytes.size(); ++sent) {
    try {
      client.sendRaw(bytes.substr(sent, 1));
    } catch (const std::exception&) {
      return sent;  // the server closed between two bytes
    }
    if (!client.silentFor(pause)) return sent + 1;  // closed (the server never answers here)
  }
  return bytes.size();
}

}  // namespace zt::test
