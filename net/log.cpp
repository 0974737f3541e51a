/*
 * Writes one timestamped line per message to standard error. The local-time stamp is built before
 * the lock. The print and flush happen under one shared mutex, so lines from concurrent threads
 * never interleave.
 */
#include "net/log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace zt::log {
namespace {

std::mutex& outputMutex() {
  static std::mutex m;
  return m;
}

void write(const char* level, std::string_view message) {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
  std::lock_guard lock(outputMutex());
  // `%.*s` with the view's size prints exactly the view, which need not end in a NUL.
  std::fprintf(stderr, "%s %s %.*s\n", stamp, level, static_cast<int>(message.size()),
               message.data());
  std::fflush(stderr);
}

}  // namespace

void info(std::string_view message) {
  write("INFO ", message);
}
void error(std::string_view message) {
  write("ERROR", message);
}

}  // namespace zt::log
