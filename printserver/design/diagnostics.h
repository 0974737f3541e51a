#pragma once
// What a design or a layout left out and why, for the print server's log. Repeats are dropped
// and the list is capped, so a design that fails on every row cannot flood the log.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace zt::print {

class Diagnostics {
 public:
  static constexpr std::size_t kMaxMessages = 200;
  static constexpr std::size_t kMaxMessageBytes = 300;

  void add(std::string message);
  void addAll(const Diagnostics& other);
  const std::vector<std::string>& messages() const { return messages_; }
  bool empty() const { return messages_.empty(); }
  // True when some message contains `fragment`.
  bool mentions(std::string_view fragment) const;

 private:
  std::vector<std::string> messages_;
  std::unordered_set<std::string> seen_;
};

}  // namespace zt::print
