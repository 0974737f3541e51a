#pragma once
// A program of ours as a child process for tests: started with its output in a file, waited for
// until it prints its ready line, stopped with SIGTERM or killed with SIGKILL.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace zt::test {

class ChildProcess {
 public:
  ChildProcess() = default;
  ~ChildProcess();  // kills a running child
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Runs `args` (args[0] the program's path) with standard output and error into `outputFile`
  // and waits up to a minute for `readyText` in it; false when the program ended or stayed
  // silent (the file says why).
  bool start(const std::vector<std::string>& args, const std::filesystem::path& outputFile,
             const std::string& readyText);
  void kill9();
  // SIGTERM and wait; the exit code, -1 when not running or killed by a signal.
  int stop();
  bool running() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
};

std::string readTextFile(const std::filesystem::path& path);

}  // namespace zt::test
