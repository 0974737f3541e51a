/*
 * Masks every occurrence of a secret in a text before that text is shown or stored.
 */
#include "server/erpdb/redaction.h"

namespace zt::erp {

std::string redacted(std::string text, std::string_view secret) {
  if (secret.empty()) return text;
  constexpr std::string_view mask = "***";
  // The search resumes after the "***" just written, so the mask itself is never searched again.
  for (auto at = text.find(secret); at != std::string::npos;
       at = text.find(secret, at + mask.size())) {
    text.replace(at, secret.size(), mask);
  }
  return text;
}

}  // namespace zt::erp
