#pragma once
// The ERP database password at rest in ZENTARO.DAT: sealed with a secret key (libsodium
// secretbox, XSalsa20-Poly1305) that lives in a key file beside the settings, readable only by
// the server's account. A sealed value reads "ENC:" + base64(nonce + ciphertext); any other
// value is taken as the password in clear text (older installations), and
// `ztuniserver --protect-password` rewrites it sealed.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zt {

inline constexpr const char* kPasswordKeyFileName = "ZENTARO.KEY";
inline constexpr std::string_view kSealedPrefix = "ENC:";

class PasswordError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

bool isSealedPassword(std::string_view value);

// Seals `password` with the key of `exeDir`, creating the key file (mode 0600) when missing.
std::string sealPassword(std::string_view password, const std::filesystem::path& exeDir);

// The password of a settings value: sealed values are opened with the key of `exeDir`, other
// values are returned as they are. Throws PasswordError when a sealed value cannot be opened
// (no key file, another key, damaged text); the message never contains the value.
std::string revealPassword(std::string_view value, const std::filesystem::path& exeDir);

// Rewrites `section`/PASSWORD of `exeDir`/ZENTARO.DAT sealed when it is in clear text (the sync
// server keeps its password under DATABASE, the print server under SERVER). Returns false when
// there was nothing to do (no password, or already sealed).
bool protectStoredPassword(const std::filesystem::path& exeDir, std::string_view section);

}  // namespace zt
