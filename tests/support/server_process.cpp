/*
 * Drives the built ztuniserver program from binDir(): one-shot commands through popen, and long
 * runs through ChildProcess. ServerProcess makes a demo home in its constructor and never starts
 * the program there. Each start writes to a new numbered output file, so output() joins the runs
 * in order. ErpReader opens the demo's period database directly.
 */
#include "support/server_process.h"

#include <sys/wait.h>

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

namespace zt::test {
namespace {

std::string exePath() {
  return (binDir() / "ztuniserver").string();
}

}  // namespace

// The port is free only when checked: the acceptor closes on return, and the server binds later.
std::uint16_t freeLoopbackPort() {
  asio::io_context io;
  asio::ip::tcp::acceptor acceptor(io, {asio::ip::address_v4::loopback(), 0});
  return acceptor.local_endpoint().port();
}

int runServerCommand(const std::vector<std::string>& args, std::string* output) {
  std::string command = exePath();
  // Each argument is wrapped in single quotes for the shell.
  for (const std::string& arg : args) command += " '" + arg + "'";
  // "2>&1" folds standard error into the captured text.
  std::FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return -1;
  std::string text;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    text.append(buffer, got);
  }
  const int status = pclose(pipe);
  if (output) *output = text;
  // An abnormal end gives -1 in place of an exit code.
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

void ServerProcess::setSetting(std::string_view section, std::string_view key,
                               std::string_view value) {
  IniFile settings(home_ / core::kSettingsFileName);
  settings.writeString(section, key, value);
  settings.save();
}

bool ServerProcess::start(const std::vector<std::string>& extraArgs) {
  std::vector<std::string> args = {"--headless"};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  // The headless program is ready once it prints "listening on".
  return startTray(args, "listening on");
}

bool ServerProcess::startTray(const std::vector<std::string>& extraArgs,
                              const std::string& readyText) {
  // `++starts_` numbers the files from 1, so the second start writes stdout-2.txt and output()
  // reads 1 through `starts_`.
  const std::filesystem::path out = home_ / ("stdout-" + std::to_string(++starts_) + ".txt");
  std::vector<std::string> args = {exePath(), "--home", home_.string()};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  return process_.start(args, out, readyText);
}

void ServerProcess::kill9() {
  process_.kill9();
}

int ServerProcess::stop() {
  return process_.stop();
}

std::string ServerProcess::output() const {
  std::string all;
  for (int i = 1; i <= starts_; ++i) {
    all += readTextFile(home_ / ("stdout-" + std::to_string(i) + ".txt"));
  }
  return all;
}

ErpReader::ErpReader(const std::filesystem::path& serverHome) {
  erp_.connect({(serverHome / "erp").string(), "ZENTARO_001_2026", "", ""});
}

std::int64_t ErpReader::count(const std::string& sql) {
  auto rows = erp_.open(sql);
  // No row and NULL both give 0, as in DemoServer::erpValue.
  if (!rows->next() || rows->firstIsNull()) return 0;
  return std::stoll(rows->firstText());
}

}  // namespace zt::test
