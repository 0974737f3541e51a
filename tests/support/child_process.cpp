/*
 * Runs a program as a child process with posix_spawn, sends its standard output and error to one
 * file, and polls that file until a given ready text shows up. The only state is `pid_`, which is
 * -1 whenever no child is known to be running. `start` sets it. `kill9`, `stop` and the destructor
 * each reap the child with waitpid and reset it to -1, so calling them again afterwards does
 * nothing.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

extern char** environ;

namespace zt::test {

std::string readTextFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), {}};
}

ChildProcess::~ChildProcess() {
  kill9();
}

bool ChildProcess::start(const std::vector<std::string>& args,
                         const std::filesystem::path& outputFile, const std::string& readyText) {
  // posix_spawn wants non-const char pointers, so the strings are copied and `argv` points into
  // the copy, which lives until the call returns.
  std::vector<std::string> copy = args;
  std::vector<char*> argv;
  for (std::string& arg : copy) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Descriptor 1 of the child is opened on the output file, truncated on each start.
  posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  // Standard error goes to the same file as standard output, so the file holds both.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  // posix_spawn (not posix_spawnp) does no PATH search, so args[0] must be a path to the program.
  const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    pid_ = -1;
    return false;
  }
  // A server may first finish what an earlier run left undone: allow it a while.
  for (int i = 0; i < 1200; ++i) {
    if (readTextFile(outputFile).find(readyText) != std::string::npos) return true;
    // A child that has already exited is reaped here and reported at once, instead of waiting out
    // the minute.
    if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
      pid_ = -1;
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // On a timeout the child is left running with `pid_` set, so the destructor still kills it.
  return false;
}

void ChildProcess::kill9() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

int ChildProcess::stop() {
  if (pid_ <= 0) return -1;
  ::kill(pid_, SIGTERM);
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
  // A child ended by a signal has no exit status and gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace zt::test
