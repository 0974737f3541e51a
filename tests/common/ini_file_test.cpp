// Saving a settings file: it keeps who may read it, and writers saving at once never share a
// temporary file.
#include "common/ini_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "support/test_paths.h"

namespace zt::test {
namespace {

struct stat statOf(const std::filesystem::path& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st;
}

std::string contentOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

std::vector<std::string> namesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

// A "ZENTARO.DAT" that may hold a clear-text password stays as private as it was.
TEST(IniFileSave, ARewrittenFileKeepsItsModeAndOwner) {
  const bool root = ::geteuid() == 0;
  for (const mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0604}, mode_t{0664}}) {
    const TempDir dir;
    const auto path = dir.path() / "ZENTARO.DAT";
    std::ofstream(path) << "[DATABASE]\r\nPASSWORD=gizli\r\n";
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    // Only root can hand a file to someone else; the save must hand it back the same way.
    if (root) {
      ASSERT_EQ(::chown(path.c_str(), 4242, 4343), 0);
    }

    IniFile ini(path);
    ini.writeString("DATABASE", "PORT", "2000");
    ini.save();

    const struct stat st = statOf(path);
    EXPECT_EQ(st.st_mode & 07777, mode) << std::oct << mode;
    if (root) {
      EXPECT_EQ(st.st_uid, 4242u);
      EXPECT_EQ(st.st_gid, 4343u);
    }
    EXPECT_EQ(IniFile(path).readString("DATABASE", "PORT", ""), "2000");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"ZENTARO.DAT"});
  }
}

TEST(IniFileSave, ANewFileGetsTheModeOfAnyNewFile) {
  const TempDir dir;
  std::ofstream(dir.path() / "other");
  IniFile ini(dir.path() / "ztmobile.cfg");
  ini.writeString("SERVER", "IP", "10.0.0.1");
  ini.save();
  EXPECT_EQ(statOf(dir.path() / "ztmobile.cfg").st_mode & 07777,
            statOf(dir.path() / "other").st_mode & 07777);
  EXPECT_EQ(contentOf(dir.path() / "ztmobile.cfg"), "[SERVER]\r\nIP=10.0.0.1\r\n");
}

// The print server's settings screen and the sync server's may save the shared file at the same
// moment: each save is whole, none fails, and no temporary file is left behind.
TEST(IniFileSave, WritersSavingAtOnceNeverShareATemporaryFile) {
  const TempDir dir;
  const auto path = dir.path() / "ZENTARO.DAT";
  const std::string versions[] = {"[A]\r\nX=1\r\n", "[B]\r\nY=2\r\n"};
  // Both read the file before either writes: each then saves its own content again and again.
  IniFile first(path);
  first.writeString("A", "X", "1");
  IniFile second(path);
  second.writeString("B", "Y", "2");
  std::vector<int> failures(2, 0);
  std::vector<std::thread> writers;
  for (IniFile* ini : {&first, &second}) {
    writers.emplace_back([ini, &failures, w = writers.size()] {
      for (int i = 0; i < 200; ++i) {
        try {
          ini->save();
        } catch (const std::exception&) {
          ++failures[w];
        }
      }
    });
  }
  for (std::thread& writer : writers) writer.join();
  EXPECT_EQ(failures, (std::vector<int>{0, 0}));
  const std::string content = contentOf(path);
  EXPECT_TRUE(content == versions[0] || content == versions[1]) << content;
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"ZENTARO.DAT"});
}

}  // namespace
}  // namespace zt::test
