/*
 * Reads the flag-code text file beside the program and appends its codes to a byte stream as wire
 * records. CreateBayrakKodStream loads the whole file, and parseFlagCodes splits it into lines and
 * keeps the file's order. Each non-blank line must be a whole number that fits 32 bits. A missing
 * file adds nothing, and a bad line throws before any record is appended.
 */
#include "server/adapters/flag_code_file.h"

#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "common/number_text.h"
#include "common/record_layout.h"
#include "common/wire_records.h"
#include "server/adapters/universal_data_mod.h"

namespace zt::adapters {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Blanks, tabs and CR are trimmed, so a CR LF line reaches the parser as the bare code; a line of
// only blanks gives an empty view.
std::string_view trimmed(std::string_view line) {
  const auto first = line.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = line.find_last_not_of(" \t\r");
  return line.substr(first, last - first + 1);
}

}  // namespace

std::vector<std::int32_t> parseFlagCodes(std::string_view text) {
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    text.remove_prefix(kByteOrderMark.size());
  }
  std::vector<std::int32_t> codes;
  std::size_t lineNumber = 0;
  while (!text.empty()) {
    // The counter advances before blank lines are skipped, so an error names the line as an editor
    // numbers it.
    ++lineNumber;
    const std::size_t end = text.find('\n');
    const std::string_view line = trimmed(text.substr(0, end));
    // Without a final LF, the last line is the rest of the text and ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty()) continue;
    const auto code = parseWholeNumber(line);
    if (!code || *code < std::numeric_limits<std::int32_t>::min() ||
        *code > std::numeric_limits<std::int32_t>::max()) {
      throw std::runtime_error("BAYRAKKOD.TXT line " +
                               formatInteger(static_cast<std::int64_t>(lineNumber)) +
                               " is not a flag code: '" + std::string(line) + "'");
    }
    codes.push_back(static_cast<std::int32_t>(*code));
  }
  return codes;
}

void TztUniversalDataMod::CreateBayrakKodStream(Bytes& S) {
  std::ifstream in(FExeDir / "BAYRAKKOD.TXT", std::ios::binary);
  if (!in) return;  // no file, no flag codes
  std::ostringstream content;
  content << in.rdbuf();
  if (in.bad()) throw std::runtime_error("cannot read BAYRAKKOD.TXT");
  for (const std::int32_t code : parseFlagCodes(content.str())) {
    wire::TBayrakKodRec record;
    record.KOD = code;
    wire::appendRecord(S, record);
  }
}

}  // namespace zt::adapters
