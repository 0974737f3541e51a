#pragma once
// Where a test finds its fixtures and the built programs, and a scratch folder per test.
#include <filesystem>

namespace zt::test {

// A fresh, empty folder under the system temp folder; removed when the object goes away.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Folder of the built executables (build/bin).
std::filesystem::path binDir();
// The repository's root, for files the project ships (sample designs).
std::filesystem::path sourceDir();

}  // namespace zt::test
