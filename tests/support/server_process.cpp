#include "support/server_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <asio.hpp>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

#include "common/ini_file.h"
#include "server/core/server_settings.h"
#include "support/test_paths.h"

extern char** environ;

namespace zt::test {
namespace {

std::string exePath() {
  return (binDir() / "ztuniserver").string();
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

std::uint16_t freeLoopbackPort() {
  asio::io_context io;
  asio::ip::tcp::acceptor acceptor(io, {asio::ip::address_v4::loopback(), 0});
  return acceptor.local_endpoint().port();
}

int runServerCommand(const std::vector<std::string>& args, std::string* output) {
  std::string command = exePath();
  for (const std::string& arg : args) command += " '" + arg + "'";
  std::FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return -1;
  std::string text;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    text.append(buffer, got);
  }
  const int status = pclose(pipe);
  if (output) *output = text;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

ServerProcess::ServerProcess(const std::filesystem::path& home, int stockCards, int customers)
    : home_(home), port_(freeLoopbackPort()) {
  std::string out;
  const int code = runServerCommand(
      {"--home", home.string(), "--make-demo", "--port", std::to_string(port_), "--stock",
       std::to_string(stockCards), "--customers", std::to_string(customers)},
      &out);
  if (code != 0) throw std::runtime_error("--make-demo failed: " + out);
}

ServerProcess::~ServerProcess() {
  if (running()) kill9();
}

void ServerProcess::setSetting(std::string_view section, std::string_view key,
                               std::string_view value) {
  IniFile settings(home_ / core::kSettingsFileName);
  settings.writeString(section, key, value);
  settings.save();
}

bool ServerProcess::start(const std::vector<std::string>& extraArgs) {
  const std::filesystem::path out = home_ / ("stdout-" + std::to_string(++starts_) + ".txt");
  std::vector<std::string> args = {exePath(), "--home", home_.string(), "--headless"};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    pid_ = -1;
    return false;
  }
  // Start-up posts what an earlier run left unfinished before it listens: allow it a while.
  for (int i = 0; i < 1200; ++i) {
    if (readFile(out).find("listening on") != std::string::npos) return true;
    if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
      pid_ = -1;
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

void ServerProcess::kill9() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

int ServerProcess::stop() {
  if (pid_ <= 0) return -1;
  ::kill(pid_, SIGTERM);
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ServerProcess::output() const {
  std::string all;
  for (int i = 1; i <= starts_; ++i) {
    all += readFile(home_ / ("stdout-" + std::to_string(i) + ".txt"));
  }
  return all;
}

ErpReader::ErpReader(const std::filesystem::path& serverHome) {
  erp_.connect({(serverHome / "erp").string(), "ZENTARO_001_2026", "", ""});
}

std::int64_t ErpReader::count(const std::string& sql) {
  auto rows = erp_.open(sql);
  if (!rows->next() || rows->firstIsNull()) return 0;
  return std::stoll(rows->firstText());
}

}  // namespace zt::test
