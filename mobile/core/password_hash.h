#pragma once
// Staff and administrator passwords are kept only as salted slow hashes (libsodium's
// crypto_pwhash_str, Argon2id). Before hashing, a password is folded to one letter case the way
// SQLite's NOCASE compares (ASCII letters to upper case), so "abc" and "ABC" log in alike.
#include <string>
#include <string_view>

namespace zt::mobile {

std::string foldPassword(std::string_view password);
// The hash string of the folded password (about 100 ASCII characters, its own salt and
// parameters inside). Throws std::runtime_error when libsodium cannot work (out of memory).
std::string hashPassword(std::string_view password);
// True when `password`, folded, matches `hash`. An empty or malformed hash never matches.
bool verifyPassword(std::string_view hash, std::string_view password);

}  // namespace zt::mobile
