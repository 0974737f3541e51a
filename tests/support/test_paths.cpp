/*
 * Makes a scratch folder with a random name, removes it when done, and returns the build-time
 * folder paths.
 */
#include "support/test_paths.h"

#include <random>
#include <string>

namespace zt::test {

TempDir::TempDir() {
  std::random_device rd;
  for (;;) {
    path_ = std::filesystem::temp_directory_path() / ("zt-test-" + std::to_string(rd()));
    // create_directory returns false if the name already exists, so the loop tries another random
    // number.
    if (std::filesystem::create_directory(path_)) break;
  }
}

TempDir::~TempDir() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::filesystem::path binDir() {
  return ZT_BIN_DIR;
}

std::filesystem::path sourceDir() {
  return ZT_SOURCE_DIR;
}

}  // namespace zt::test
