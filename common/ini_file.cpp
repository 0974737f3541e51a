/*
 * The constructor parses the file once into an ordered list of lines, each tagged with its section
 * and, for key lines, the trimmed key and value. Reads scan that list front to back, writes change
 * or insert entries in memory, and save() rebuilds the text from it.
 */
#include "common/ini_file.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

#include "common/file_replacement.h"

namespace zt {
namespace {

// Only A-Z fold to lower case, so other bytes, such as UTF-8 Turkish letters, must match exactly;
// strings of different length never match.
bool equalsNoCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
    return lower(x) == lower(y);
  });
}

std::string_view trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

IniFile::IniFile(std::filesystem::path path) : path_(std::move(path)) {
  std::ifstream in(path_, std::ios::binary);
  std::string raw;
  std::string section;
  bool first = true;
  while (std::getline(in, raw)) {
    if (first && raw.rfind("\xEF\xBB\xBF", 0) == 0) raw.erase(0, 3);  // UTF-8 byte order mark
    first = false;
    // getline splits on LF only, so each line of a CRLF file still ends in a CR that has to be
    // dropped.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    Line line{raw, {}, {}, {}};
    const std::string_view t = trim(raw);
    if (t.size() >= 2 && t.front() == '[' && t.back() == ']') {
      section = std::string(trim(t.substr(1, t.size() - 2)));
    }
    line.section = section;  // comments and blank lines stay with their section
    // Headers and ';' comments never become keys, and eq > 0 on the trimmed text keeps every key
    // non-empty, so an empty key marks a non-key line everywhere below.
    if (const auto eq = t.find('='); (t.empty() || t.front() != '[') &&
                                     eq != std::string_view::npos && eq > 0 && t.front() != ';') {
      line.key = std::string(trim(t.substr(0, eq)));
      line.value = std::string(trim(t.substr(eq + 1)));
    }
    lines_.push_back(std::move(line));
  }
}

const IniFile::Line* IniFile::find(std::string_view section, std::string_view key) const {
  // The first match wins: with a duplicated key, reads and writes reach only the earliest line.
  for (const Line& line : lines_) {
    if (!line.key.empty() && equalsNoCase(line.section, section) && equalsNoCase(line.key, key)) {
      return &line;
    }
  }
  return nullptr;
}

bool IniFile::hasKey(std::string_view section, std::string_view key) const {
  return find(section, key) != nullptr;
}

std::string IniFile::readString(std::string_view section, std::string_view key,
                                std::string_view def) const {
  const Line* line = find(section, key);
  return line ? line->value : std::string(def);
}

std::int64_t IniFile::readInteger(std::string_view section, std::string_view key,
                                  std::int64_t def) const {
  const Line* line = find(section, key);
  if (!line) return def;
  std::int64_t value = 0;
  const char* first = line->value.data();
  const char* last = first + line->value.size();
  // A lone "+" leaves first == last and gives def; with "12x" from_chars stops before last, and
  // "99999999999999999999" is out of range, so both give def too.
  if (first != last && *first == '+') ++first;
  const auto [end, ec] = std::from_chars(first, last, value);
  return (ec == std::errc{} && end == last && first != last) ? value : def;
}

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
  if (Line* line = const_cast<Line*>(find(section, key))) {
    line->value = std::string(value);
    // Key lines are saved from key and value, so the raw text is dropped.
    line->text.clear();
    return;
  }
  // Insert after the last line of the section, or append a new section.
  Line line{{}, std::string(section), std::string(key), std::string(value)};
  const auto last = std::find_if(lines_.rbegin(), lines_.rend(),
                                 [&](const Line& l) { return equalsNoCase(l.section, section); });
  if (last == lines_.rend()) {
    lines_.push_back(Line{"[" + std::string(section) + "]", std::string(section), {}, {}});
    lines_.push_back(std::move(line));
    return;
  }
  // base() of the reverse iterator points just past the section's last line, so the key lands
  // after that section's trailing comments or blank lines, right before the next header.
  lines_.insert(last.base(), std::move(line));
}

void IniFile::writeInteger(std::string_view section, std::string_view key, std::int64_t value) {
  writeString(section, key, std::to_string(value));
}

void IniFile::save() const {
  std::ostringstream out;
  for (const Line& line : lines_) {
    if (!line.key.empty()) {
      out << line.key << '=' << line.value << "\r\n";
    } else {
      // Lines keep their raw text; the byte order mark stripped on reading is not written back.
      out << line.text << "\r\n";
    }
  }
  replaceFileContent(path_, out.str());
}

}  // namespace zt
