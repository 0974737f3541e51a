#pragma once
// The upload tests run against the shared demo server fixture.
#include "support/demo_server.h"

namespace zt::mobile::upload_test {

using UploadServer = test::DemoServer;
using UploadServerOptions = test::DemoServerOptions;
using test::settled;

inline std::int64_t settledErpValue(UploadServer& server, const std::string& sql,
                                    std::int64_t expected) {
  return settled([&] { return server.erpValue(sql); }, expected);
}

}  // namespace zt::mobile::upload_test
