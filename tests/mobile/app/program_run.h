#pragma once
// Runs the built ztmobile as a user would from a shell, without a display.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "support/test_paths.h"

namespace zt::mobile::app::test {

struct ProgramRun {
  int exitCode = -1;
  std::string output;  // standard output and standard error
};

// Runs ztmobile with `args` (shell words), feeding `input` on standard input.
inline ProgramRun runProgram(const std::string& args, const std::string& input = "") {
  const std::string command = "printf '%s' '" + input + "' | env -u DISPLAY QT_QPA_PLATFORM= " +
                              (zt::test::binDir() / "ztmobile").string() + " " + args + " 2>&1";
  ProgramRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  std::array<char, 512> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe) != nullptr) run.output += buffer.data();
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace zt::mobile::app::test
