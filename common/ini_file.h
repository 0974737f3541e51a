#pragma once
// INI settings files ("ZENTARO.DAT"): [SECTION] headers and key=value lines. Sections and keys
// compare case-insensitively (ASCII); values are kept as written, without surrounding blanks.
// Lines that are neither are kept, so writing a key back does not lose comments.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zt {

class IniFile {
 public:
  // Reads `path`; a missing file is an empty settings set (every read gives its default).
  explicit IniFile(std::filesystem::path path);

  std::string readString(std::string_view section, std::string_view key,
                         std::string_view def) const;
  // The value read as a decimal integer; the default when missing or not a whole number.
  std::int64_t readInteger(std::string_view section, std::string_view key, std::int64_t def) const;
  bool hasKey(std::string_view section, std::string_view key) const;

  // Changes the value in memory (adding section and key when missing); save() writes it.
  void writeString(std::string_view section, std::string_view key, std::string_view value);
  void writeInteger(std::string_view section, std::string_view key, std::int64_t value);
  // Writes the file through a temporary file and a rename (replaceFileContent), so a crash leaves
  // the old or the new, and the file keeps its mode and owner. Throws std::system_error.
  void save() const;

  const std::filesystem::path& path() const { return path_; }

 private:
  struct Line {
    std::string text;     // the raw line for comments and blank lines
    std::string section;  // for key lines: the section they belong to
    std::string key;      // empty for non-key lines
    std::string value;
  };
  const Line* find(std::string_view section, std::string_view key) const;

  std::filesystem::path path_;
  std::vector<Line> lines_;
};

}  // namespace zt
