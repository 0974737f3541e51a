/*
 * Finds the program's folder through /proc/self/exe, or falls back to the current folder.
 */
#include "common/program_folder.h"

namespace zt {

std::filesystem::path programFolder() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path() : exe.parent_path();
}

}  // namespace zt
