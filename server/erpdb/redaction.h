#pragma once
// Keeps a secret out of text that goes to users, logs and trace files.
#include <string>
#include <string_view>

namespace zt::erp {

// `text` with every occurrence of `secret` replaced by "***"; unchanged when `secret` is empty.
std::string redacted(std::string text, std::string_view secret);

}  // namespace zt::erp
