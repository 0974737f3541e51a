/*
 * Writes status texts and message boxes to a stream, one line each, with the message boxes' CR LF
 * or lone CR turned into LF and every write serialized by one mutex.
 */
#include "mobile/core/console_feedback.h"

#include <string>

namespace zt::mobile {

// A CR before LF is dropped and a lone CR becomes LF: "a\r\nb\rc" gives "a\nb\nc".
std::string consoleLines(std::string_view text) {
  std::string lines;
  lines.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      lines.push_back(text[i]);
    } else if (i + 1 == text.size() || text[i + 1] != '\n') {
      lines.push_back('\n');
    }  // CR of a CR LF: the LF follows
  }
  return lines;
}

void ConsoleFeedback::playSound(const std::string&) {}

void ConsoleFeedback::showMessage(std::string_view title, std::string_view text) {
  std::string line(title);
  line += ": ";
  line += consoleLines(text);
  writeLine(line);
}

void ConsoleFeedback::showStatus(std::string_view text) {
  writeLine(consoleLines(text));
}

void ConsoleFeedback::writeLine(std::string_view text) {
  std::lock_guard lock(mutex_);
  out_ << text << '\n';
  // Flushed under the lock, so each line appears whole and at once.
  out_.flush();
}

}  // namespace zt::mobile
