#pragma once
// runHeadlessUploadOnce (headless.h) with the waits of the cycle given, for tests and the load
// simulator; the program itself uses the standard ones.
#include <filesystem>
#include <ostream>

#include "mobile/core/send_thread.h"

namespace zt::mobile {

int runHeadlessUploadOnce(const std::filesystem::path& home, std::ostream& out,
                          const UploadTiming& timing);

}  // namespace zt::mobile
