#include "mobile/core/password_hash.h"

#include <sodium.h>

#include <stdexcept>

namespace zt::mobile {
namespace {

// Argon2id with 2 passes over 19 MiB: the commonly recommended minimum, light enough for a
// hand-held (the data update hashes every staff member's password once).
constexpr unsigned long long kOpsLimit = 2;
constexpr std::size_t kMemLimit = 19u * 1024 * 1024;

void ensureSodium() {
  if (sodium_init() < 0) throw std::runtime_error("libsodium cannot be initialised");
}

}  // namespace

std::string foldPassword(std::string_view password) {
  std::string folded(password);
  for (char& c : folded) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return folded;
}

std::string hashPassword(std::string_view password) {
  ensureSodium();
  const std::string folded = foldPassword(password);
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, folded.data(), folded.size(), kOpsLimit, kMemLimit) != 0) {
    throw std::runtime_error("not enough memory to hash a password");
  }
  return out;
}

bool verifyPassword(std::string_view hash, std::string_view password) {
  if (hash.empty() || hash.size() >= crypto_pwhash_STRBYTES) return false;
  ensureSodium();
  const std::string stored(hash);  // NUL-terminated copy
  const std::string folded = foldPassword(password);
  return crypto_pwhash_str_verify(stored.c_str(), folded.data(), folded.size()) == 0;
}

}  // namespace zt::mobile
