#pragma once
// Standard output of a shell command, and the text of a PDF file through pdftotext, for tests
// that check what a program printed.
#include <cstdio>
#include <filesystem>
#include <string>

namespace zt::test {

inline std::string commandOutput(const std::string& command) {
  std::string text;
  if (std::FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
      text.append(buffer, got);
    }
    pclose(pipe);
  }
  return text;
}

// The PDF's text with its layout kept.
inline std::string pdfText(const std::filesystem::path& pdf) {
  return commandOutput("pdftotext -layout '" + pdf.string() + "' -");
}

}  // namespace zt::test
