// The ztuniserver program as a process: settings from its home folder, the listening line,
// serving terminals, stopping on SIGTERM.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "common/record_layout.h"
#include "common/wire_records.h"
#include "support/server_process.h"
#include "support/test_client.h"
#include "support/test_paths.h"

// The test's own environment, handed to posix_spawn so the server inherits the test's variables.
extern char** environ;

namespace zt::test {
namespace {

// The server process with its standard output in a file.
class ServerProcess {
 public:
  // Standard output (descriptor 1) is redirected to stdout.txt in the home and truncated first;
  // standard error is left alone. If spawning fails, a test failure is recorded, but the object is
  // still built with pid_ at -1.
  explicit ServerProcess(const std::filesystem::path& home) : out_(home / "stdout.txt") {
    const std::string exe = (binDir() / "ztuniserver").string();
    const std::string homeArg = home.string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    char* argv[] = {const_cast<char*>(exe.c_str()), const_cast<char*>("--home"),
                    const_cast<char*>(homeArg.c_str()), const_cast<char*>("--headless"), nullptr};
    EXPECT_EQ(posix_spawn(&pid_, exe.c_str(), &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
  }
  // Only a server that is still running is killed and reaped, so a test that fails early leaves no
  // process behind.
  ~ServerProcess() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

  // Standard output once it holds `text`, or what it holds when the process ended first.
  std::string waitForOutput(const std::string& text) {
    // Polls at most 100 times, 50 ms apart, which is about five seconds; an empty string means the
    // timeout was reached.
    for (int i = 0; i < 100; ++i) {
      std::ifstream in(out_);
      const std::string content((std::istreambuf_iterator<char>(in)), {});
      // The whole file is re-read on each pass. Returning as soon as the process has ended lets
      // the caller print why it stopped.
      if (content.find(text) != std::string::npos || hasExited()) return content;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return {};
  }
  bool hasExited() {
    if (exited_) return true;
    // WNOHANG makes this a check that does not block. status_ keeps the exit status for stop() and
    // exitCode().
    if (waitpid(pid_, &status_, WNOHANG) == pid_) exited_ = true;
    return exited_;
  }
  int stop() {
    // SIGTERM, then a blocking wait. 0 means the server shut down on its own after the signal;
    // death by the signal itself yields -1.
    kill(pid_, SIGTERM);
    waitpid(pid_, &status_, 0);
    exited_ = true;
    return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
  }
  int exitCode() {
    // Waits without sending any signal. This suits runs that end by themselves, such as a refused
    // configuration.
    if (!exited_) waitpid(pid_, &status_, 0);
    exited_ = true;
    return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
  }

 private:
  std::filesystem::path out_;
  pid_t pid_ = -1;
  int status_ = 0;
  bool exited_ = false;
};

int runToEnd(const std::vector<std::string>& args) {
  std::string command = (binDir() / "ztuniserver").string();
  // Each argument is wrapped in single quotes for the shell.
  for (const std::string& arg : args) command += " '" + arg + "'";
  const int status = std::system((command + " > /dev/null 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ServerProgram, ServesTheDemoErpToTerminalsAndStopsOnSigterm) {
  TempDir home;
  const std::uint16_t port = freeLoopbackPort();
  // --make-demo writes the port into the home's settings. The later run with only --home must then
  // listen on that same port.
  ASSERT_EQ(runToEnd({"--home", home.path().string(), "--make-demo", "--port",
                      std::to_string(port), "--stock", "300", "--customers", "40"}),
            0);
  ServerProcess server(home.path());
  const std::string out = server.waitForOutput("listening on");
  // The server listens on every interface, at the port given to --make-demo.
  ASSERT_NE(out.find("listening on 0.0.0.0:" + std::to_string(port)), std::string::npos) << out;

  TestClient client(port);
  client.sendLine("GETSTOK");
  client.sendLine("0");
  const auto page = wire::readRecords<wire::TStokRec>(client.readReply());
  // The first page holds 128 of the 300 demo stock cards, in ascending KARTNO order.
  ASSERT_EQ(page.size(), 128u);
  EXPECT_LT(page.front().KARTNO, page.back().KARTNO);
  client.sendLine("GETCARI");
  client.sendLine("0");
  // All 40 demo customers fit on the first page.
  EXPECT_EQ(wire::readRecords<wire::TCariRec>(client.readReply()).size(), 40u);
  client.sendLine("GETYETKILER");
  // Two OK lines come before the length of the permission data.
  EXPECT_EQ(client.readLine(), "OK");
  EXPECT_EQ(client.readLine(), "OK");
  EXPECT_GT(client.readLength(), 0);  // every demo staff member got a permission row

  EXPECT_EQ(server.stop(), 0);
}

TEST(ServerProgram, WithoutAKnownErpProductItDoesNotStart) {
  TempDir home;
  // Each pass rewrites the settings file with a fresh port and starts a new process. An empty
  // product and an unknown one must both make it exit with code 1.
  for (const char* product : {"", "ORACLE"}) {
    std::ofstream(home.path() / "ZENTARO.DAT")
        << "[DATABASE]\nPORT=" << freeLoopbackPort() << "\nERP=" << product << "\n";
    ServerProcess server(home.path());
    EXPECT_EQ(server.exitCode(), 1) << product;
  }
}

TEST(ServerProgram, APortThatIsNoTcpPortEndsWithAnError) {
  TempDir home;
  // 70000 is above 65535, the largest TCP port.
  std::ofstream(home.path() / "ZENTARO.DAT") << "[DATABASE]\nPORT=70000\nERP=ZENTARO\n";
  ServerProcess server(home.path());
  EXPECT_EQ(server.exitCode(), 1);
}

}  // namespace
}  // namespace zt::test
