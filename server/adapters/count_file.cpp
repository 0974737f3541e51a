/*
 * Turns the records a terminal uploads for a stock count into a text file in the SAYIMLAR folder
 * under the program's folder. ReadSayim checks the count name, creates the folder and decodes the
 * records. When there are records, it names the file from the count name and the local time,
 * builds the lines with countFileContent, and hands both to createCountFile, which never replaces
 * an existing count.
 */
#include "server/adapters/count_file.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "common/number_text.h"
#include "common/record_layout.h"
#include "common/windows1254.h"
#include "server/adapters/universal_data_mod.h"

namespace zt::adapters {
namespace {

constexpr std::size_t kBarcodeWidth = 13;

// Pads only values below 10: 7 gives "07" and 12 gives "12"; values of 100 or more keep all their
// digits.
void appendTwoDigits(std::string& out, int value) {
  if (value < 10) out.push_back('0');
  char buffer[12];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

}  // namespace

bool isPlainFileName(std::string_view name) {
  // Any "..", anywhere in the name, is refused, so a name like a..b is rejected as well.
  if (name.empty() || name.find("..") != std::string_view::npos) return false;
  for (const char c : name) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    if (std::string_view("/\\:<>\"|?*").find(c) != std::string_view::npos) return false;
  }
  return true;
}

// Example: day 5, month 3, hour 9 and minute 7 become 05, 03, 09 and 07; the year is written in
// full.
std::string countFileName(std::string_view countName, const wire::CivilDateTime& at) {
  std::string name(countName);
  name += '_';
  appendTwoDigits(name, at.day);
  name += '_';
  appendTwoDigits(name, at.month);
  name += '_';
  name += formatInteger(at.year);
  name += '_';
  appendTwoDigits(name, at.hour);
  name += '_';
  appendTwoDigits(name, at.minute);
  return name;
}

std::filesystem::path createCountFile(const std::filesystem::path& folder,
                                      const std::string& baseName, std::string_view content) {
  // More counts of one name in one minute than this is not a terminal counting.
  constexpr int kMaxSuffix = 10000;
  // Suffix 1 uses the bare base name; later tries append _2, _3 and so on, up to _10000.
  for (int suffix = 1; suffix <= kMaxSuffix; ++suffix) {
    const std::filesystem::path path =
        folder / (suffix == 1 ? baseName : baseName + "_" + formatInteger(suffix));
    // "x": created here or not at all (O_EXCL), never an existing file opened.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wbx"),
                                                          &std::fclose);
    if (!file) {
      // Only a taken name moves on to the next suffix. Any other open failure, such as a missing
      // folder, throws at once.
      if (errno == EEXIST) continue;
      throw std::runtime_error("cannot create count file " + path.string() + ": " +
                               std::strerror(errno));
    }
    const bool written =
        std::fwrite(content.data(), 1, content.size(), file.get()) == content.size();
    // release() hands the handle to fclose, so the file is closed even when fwrite failed. A
    // buffered write can first fail at close, so both results are checked before the partial file
    // is removed.
    if (std::fclose(file.release()) != 0 || !written) {
      std::error_code ignored;
      std::filesystem::remove(path, ignored);
      throw std::runtime_error("cannot write count file " + path.string());
    }
    return path;
  }
  throw std::runtime_error("count file names " + baseName + " are all taken");
}

std::string countFileContent(const std::vector<wire::TSayimRec>& records,
                             std::string_view separator) {
  const std::string ansiSeparator = utf8ToWindows1254(separator);
  std::string content;
  for (const wire::TSayimRec& record : records) {
    std::string line = utf8ToWindows1254(record.BARKOD);
    // A line break or tab in a barcode would forge a "barcode;quantity" line of its own.
    for (char& c : line) {
      if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
    }
    // Example: barcode 12345 gets eight blanks appended to reach 13 characters; a barcode of 14
    // characters is kept whole.
    if (line.size() < kBarcodeWidth) line.resize(kBarcodeWidth, ' ');
    line += ansiSeparator;
    line += formatShortest(record.MIKTAR);
    line += "\r\n";
    content += line;
  }
  return content;
}

void TztUniversalDataMod::ReadSayim(const std::string& Adi, ByteView S) {
  // The name comes from the terminal: it must not reach a file outside the count folder.
  if (!isPlainFileName(Adi)) {
    throw std::invalid_argument("count name '" + Adi + "' is not a plain file name");
  }
  const std::filesystem::path folder = FExeDir / "SAYIMLAR";
  // The folder is created before the records are decoded, so it exists even after an upload
  // without records.
  std::filesystem::create_directories(folder);
  const std::vector<wire::TSayimRec> records = wire::readRecords<wire::TSayimRec>(S);
  // An upload without records writes no file.
  if (records.empty()) return;

  // Two counts of one name in the same minute get the same base name, so the second one lands on
  // the _2 file.
  createCountFile(folder, countFileName(Adi, wire::nowLocal()),
                  countFileContent(records, FBarkodSeperatorForSayim));
}

}  // namespace zt::adapters
