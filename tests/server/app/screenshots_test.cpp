// `ztuniserver --screenshots` over a live home: the pictures are written, the home is not
// touched (terminals download its stores).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "support/child_process.h"
#include "support/server_process.h"
#include "support/test_paths.h"

namespace zt::test {
namespace {

// Runs the server binary through the shell on the offscreen Qt platform, with all output
// discarded. Arguments are pasted in as given, so callers quote paths themselves. Returns the exit
// code, or -1 when the process did not exit normally, for example when a signal killed it.
int runServer(const std::string& args) {
  const std::string command = "QT_QPA_PLATFORM=offscreen '" + (binDir() / "ztuniserver").string() +
                              "' " + args + " > /dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Every file below `folder` with its bytes.
std::map<std::string, std::string> filesBelow(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  // Keys are paths relative to `folder`, so two snapshots of the same home can be compared file by
  // file. Directories and other non-regular entries are skipped.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files[std::filesystem::relative(entry.path(), folder).string()] =
        std::string((std::istreambuf_iterator<char>(in)), {});
  }
  return files;
}

TEST(ServerScreenshots, PicturesAreTakenWithoutChangingTheHome) {
  const TempDir home;
  const TempDir pictures;
  // The demo home must be built completely (exit code 0) before it is served or photographed.
  ASSERT_EQ(runServer("--home '" + home.path().string() + "' --make-demo --port " +
                      std::to_string(freeLoopbackPort()) + " --stock 30 --customers 10"),
            0);
  // Served once: the stores, the inbox and the server's ERP tables are there, as in an office.
  {
    ChildProcess server;
    // The log goes into the pictures folder, not the home, so the log itself never shows up as a
    // change to the home.
    ASSERT_TRUE(server.start({(binDir() / "ztuniserver").string(), "--home", home.path().string(),
                              "--headless"},
                             pictures.path() / "server.txt", "listening on"))
        << readTextFile(pictures.path() / "server.txt");
    ASSERT_EQ(server.stop(), 0);
  }
  // The baseline is taken after the served run. Files the server writes when it first serves are
  // therefore part of it and do not count as changes.
  const auto before = filesBelow(home.path());

  ASSERT_EQ(runServer("--home '" + home.path().string() + "' --screenshots '" +
                      pictures.path().string() + "'"),
            0);

  // This guards that the baseline really holds the demo's database file, so the comparison below
  // is not over an empty home.
  ASSERT_TRUE(before.count("ZENTARO.DB"));
  for (const char* picture : {"server-window.png", "regions.png", "permissions.png",
                              "settings.png", "protocols.png", "design.png"}) {
    EXPECT_GT(std::filesystem::file_size(pictures.path() / picture), 0u) << picture;
  }
  const auto after = filesBelow(home.path());
  // The size check and the two loops together catch every kind of change. A removed file fails the
  // size or the find, an altered one fails the byte compare, and an added one fails the second
  // loop.
  EXPECT_EQ(after.size(), before.size());
  for (const auto& [name, bytes] : before) {
    const auto found = after.find(name);
    EXPECT_TRUE(found != after.end() && found->second == bytes) << name << " changed";
  }
  for (const auto& [name, bytes] : after) {
    EXPECT_TRUE(before.count(name)) << name << " is new";
  }
}

}  // namespace
}  // namespace zt::test
