#include "printserver/design/diagnostics.h"

#include <algorithm>

namespace zt::print {

void Diagnostics::add(std::string message) {
  // Names come from the design file and may be of any length; cut on a character boundary.
  if (message.size() > kMaxMessageBytes) {
    std::size_t cut = kMaxMessageBytes;
    while (cut > 0 && (static_cast<unsigned char>(message[cut]) & 0xC0) == 0x80) --cut;
    message.resize(cut);
    message += "...";
  }
  if (messages_.size() == kMaxMessages || !seen_.insert(message).second) return;
  if (messages_.size() + 1 == kMaxMessages) message = "further messages dropped";
  messages_.push_back(std::move(message));
}

void Diagnostics::addAll(const Diagnostics& other) {
  for (const std::string& message : other.messages_) add(message);
}

bool Diagnostics::mentions(std::string_view fragment) const {
  return std::any_of(messages_.begin(), messages_.end(), [&](const std::string& message) {
    return message.find(fragment) != std::string::npos;
  });
}

}  // namespace zt::print
