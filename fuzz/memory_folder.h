#pragma once
// A fresh folder for a fuzzer's files, on the memory file system when the machine has one: the
// SQLite files of a fuzzing run are scratch, and syncing them to a disk would take most of each
// run. Removed with the object.
#include <filesystem>

namespace zt::fuzz {

class MemoryFolder {
 public:
  MemoryFolder();  // under /dev/shm, or the temp folder when there is no /dev/shm
  ~MemoryFolder();
  MemoryFolder(const MemoryFolder&) = delete;
  MemoryFolder& operator=(const MemoryFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace zt::fuzz
