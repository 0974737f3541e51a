/*
 * Seals the database password kept in a settings file with a secretbox key stored beside it, and
 * opens it again. sealPassword loads the key, creating a random one on first use, and returns the
 * prefix followed by base64 of a random nonce and the output of crypto_secretbox_easy.
 * revealPassword reverses this but never creates a key, so a missing key file is an error there.
 * protectStoredPassword seals a clear-text PASSWORD entry and saves the file. Failures are thrown
 * as PasswordError.
 */
#include "common/password_protection.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

#include "common/ini_file.h"

namespace zt {
namespace {

using Key = std::array<unsigned char, crypto_secretbox_KEYBYTES>;

// sodium_init returns 1 when already initialised, so calling this before every seal or open is
// harmless; only a negative result fails.
void initSodium() {
  if (sodium_init() < 0) throw PasswordError("libsodium could not be initialised");
}

std::filesystem::path keyPath(const std::filesystem::path& exeDir) {
  return exeDir / kPasswordKeyFileName;
}

// Returns false only when the file cannot be opened; a short read or a read error throws, so a
// truncated key is never mistaken for a missing one and replaced.
bool readKey(const std::filesystem::path& path, Key& key) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const ssize_t n = ::read(fd, key.data(), key.size());
  ::close(fd);
  if (n != static_cast<ssize_t>(key.size())) {
    throw PasswordError("the key file " + path.string() + " is damaged");
  }
  return true;
}

// Creates the key file readable and writable by the owner only; O_EXCL so two starts cannot
// write two different keys.
Key loadOrCreateKey(const std::filesystem::path& exeDir) {
  Key key{};
  const auto path = keyPath(exeDir);
  if (readKey(path, key)) return key;
  // The key is drawn before the exclusive create; if another process created the file first, open
  // fails with EEXIST and that file's key is used instead.
  randombytes_buf(key.data(), key.size());
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    if (errno == EEXIST && readKey(path, key)) return key;
    throw PasswordError("cannot create the key file " + path.string() + ": " +
                        std::strerror(errno));
  }
  const bool written = ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size());
  ::fsync(fd);
  ::close(fd);
  if (!written) throw PasswordError("cannot write the key file " + path.string());
  return key;
}

}  // namespace

bool isSealedPassword(std::string_view value) {
  return value.substr(0, kSealedPrefix.size()) == kSealedPrefix;
}

std::string sealPassword(std::string_view password, const std::filesystem::path& exeDir) {
  initSodium();
  const Key key = loadOrCreateKey(exeDir);
  // A 10-byte password gives 24 nonce bytes, 16 MAC bytes and 10 ciphertext bytes: 50 in all.
  std::vector<unsigned char> box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES +
                                 password.size());
  unsigned char* nonce = box.data();
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(box.data() + crypto_secretbox_NONCEBYTES,
                        reinterpret_cast<const unsigned char*>(password.data()), password.size(),
                        nonce, key.data());
  std::string encoded(sodium_base64_ENCODED_LEN(box.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(encoded.data(), encoded.size(), box.data(), box.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  // The encoded length counts a terminating NUL; trimming at strlen keeps only the base64 text.
  encoded.resize(std::strlen(encoded.c_str()));
  return std::string(kSealedPrefix) + encoded;
}

std::string revealPassword(std::string_view value, const std::filesystem::path& exeDir) {
  if (!isSealedPassword(value)) return std::string(value);
  initSodium();
  Key key{};
  if (!readKey(keyPath(exeDir), key)) {
    throw PasswordError("the database password is sealed but the key file " +
                        keyPath(exeDir).string() + " is missing");
  }
  const std::string_view encoded = value.substr(kSealedPrefix.size());
  // Base64 always decodes to fewer bytes than its characters, so this is enough room.
  std::vector<unsigned char> box(encoded.size());
  std::size_t length = 0;
  // Rejecting lengths below nonce plus MAC keeps the size computed next from wrapping around.
  if (sodium_base642bin(box.data(), box.size(), encoded.data(), encoded.size(), nullptr, &length,
                        nullptr, sodium_base64_VARIANT_ORIGINAL) != 0 ||
      length < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) {
    throw PasswordError("the sealed database password is damaged");
  }
  std::string password(length - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES, '\0');
  // The MAC check makes another key or altered text fail here instead of giving wrong bytes.
  if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(password.data()),
                                 box.data() + crypto_secretbox_NONCEBYTES,
                                 length - crypto_secretbox_NONCEBYTES, box.data(),
                                 key.data()) != 0) {
    throw PasswordError("the sealed database password does not open with this key file");
  }
  return password;
}

bool protectStoredPassword(const std::filesystem::path& exeDir, std::string_view section) {
  IniFile ini(exeDir / "ZENTARO.DAT");
  const std::string value = ini.readString(section, "PASSWORD", "");
  // Leaving empty or sealed values untouched makes repeated calls seal only once.
  if (value.empty() || isSealedPassword(value)) return false;
  ini.writeString(section, "PASSWORD", sealPassword(value, exeDir));
  ini.save();
  return true;
}

}  // namespace zt
