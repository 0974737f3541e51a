/*
 * Makes a folder with a unique name, on /dev/shm when that is a writable directory and in the
 * system temporary folder otherwise, and removes it with all its contents when the object is
 * destroyed.
 */
#include "memory_folder.h"

#include <unistd.h>

#include <random>
#include <string>
#include <system_error>

namespace zt::fuzz {
namespace {

std::filesystem::path scratchRoot() {
  std::error_code ec;
  const std::filesystem::path shm = "/dev/shm";
  if (std::filesystem::is_directory(shm, ec) && access(shm.c_str(), W_OK) == 0) return shm;
  return std::filesystem::temp_directory_path();
}

}  // namespace

MemoryFolder::MemoryFolder() {
  const std::filesystem::path root = scratchRoot();
  std::random_device random;
  // The process number names what a crashed fuzzer left behind.
  const std::string prefix = "zt-fuzz-" + std::to_string(getpid()) + "-";
  // create_directory returns false when the name already exists, so a number already taken is
  // drawn again.
  do {
    path_ = root / (prefix + std::to_string(random()));
  } while (!std::filesystem::create_directory(path_));
}

MemoryFolder::~MemoryFolder() {
  // The error_code overload reports failures instead of throwing, so the destructor never throws.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace zt::fuzz
