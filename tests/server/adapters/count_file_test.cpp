/*
 * Covers the count-file writer behind ReadSayim: the file name built from a count name and a local
 * time, the plain-name check, UTF-8 to Windows-1254 conversion, and the file written under
 * SAYIMLAR. ReadSayim decodes TSayimRec records from a wire block, converts and pads each barcode,
 * and writes barcode, separator and quantity on one CRLF line per record. createCountFile claims a
 * name by creating the file and moves on to a numeric suffix when the name is taken. That way
 * neither an existing file nor a concurrent writer is overwritten.
 */
#include "server/adapters/count_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <thread>

#include "common/record_layout.h"
#include "common/wire_records.h"
#include "common/windows1254.h"
#include "test_adapter.h"

namespace zt::test {
namespace {

// Encodes records as the wire layout defines them, so the tests feed ReadSayim real record bytes.
Bytes countBlock(const std::vector<wire::TSayimRec>& records) {
  Bytes block;
  wire::appendRecords(block, records);
  return block;
}

// Lists every regular file below folder, or none when the folder does not exist, so a test can
// prove that nothing was written.
std::vector<std::filesystem::path> filesUnder(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  if (!std::filesystem::exists(folder)) return files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  return files;
}

TEST(CountFileName, AddsDayMonthYearHourMinute) {
  // Date parts are zero-padded to two digits and seconds are dropped, so 7 March 2025 09:05:59
  // gives DEPO1_07_03_2025_09_05.
  EXPECT_EQ(adapters::countFileName("DEPO1", {2025, 3, 7, 9, 5, 59, 0}), "DEPO1_07_03_2025_09_05");
  EXPECT_EQ(adapters::countFileName("A", {2024, 12, 31, 23, 59, 0, 0}), "A_31_12_2024_23_59");
}

// A plain name has no path separator, drive colon, "..", wildcard, redirection, quote or control
// character. An empty name is not plain, but a lone dot is.
TEST(CountFileName, AcceptsOnlyPlainNames) {
  struct Case {
    const char* name;
    bool plain;
  } const cases[] = {
      {"SAYIM 1", true}, {"depo-2.a", true}, {".", true},     {"", false},      {"../x", false},
      {"..", false},     {"a..b", false},    {"a/b", false},  {"a\\b", false},  {"c:x", false},
      {"a?b", false},    {"a*b", false},     {"a<b", false},  {"a>b", false},   {"a|b", false},
      {"a\"b", false},   {"a\tb", false},    {"a\rb", false}, {"a\x7f", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(adapters::isPlainFileName(c.name), c.plain) << '"' << c.name << '"';
  }
}

// Characters the code page lacks each become one '?', and so does each invalid UTF-8 byte.
TEST(AnsiText, TurkishLettersBecomeWindows1254Bytes) {
  struct Case {
    const char* utf8;
    const char* ansi;
  } const cases[] = {
      {"ABC 123", "ABC 123"},
      {"ĞğİıŞş", "\xD0\xF0\xDD\xFD\xDE\xFE"},
      {"ÇçÖöÜü", "\xC7\xE7\xD6\xF6\xDC\xFC"},
      {"€…", "\x80\x85"},
      {"Ð", "?"},   // Latin-1 byte D0 is Ğ here
      {"ア", "?"},  // not in the code page
      {"😀", "?"},   // one '?' for a character outside the BMP
      {"a\xFF"
       "b",
       "a?b"},  // broken UTF-8
  };
  for (const auto& c : cases) {
    EXPECT_EQ(utf8ToWindows1254(c.utf8), c.ansi) << c.utf8;
  }
}

class ReadSayimTest : public ::testing::Test {
 protected:
  std::filesystem::path folder() const { return f.home() / "SAYIMLAR"; }

  // The settings make ';' the separator, so padding and separator can be told apart in the
  // expected text.
  AdapterFixture f{"[SAYIM]\nSEPERATOR=;\n"};
};

// Converted barcodes shorter than 13 bytes are padded with blanks to 13, and a longer one is kept
// whole. Quantities print in their shortest form, so 3 has no decimals.
TEST_F(ReadSayimTest, WritesOnePaddedLinePerRecord) {
  const Bytes block = countBlock({{1, "123", 2.5},
                                  {2, "8690000000012", 3},
                                  {3, "12345678901234567890", 0.125},
                                  {4, "ÇAY-1", 1234567.5}});
  // The time is taken before and after the call because the minute may change during it, and
  // either name is accepted.
  const wire::CivilDateTime before = wire::nowLocal();
  f.adapter->ReadSayim("DEPO1", block);
  const wire::CivilDateTime after = wire::nowLocal();

  const auto files = filesUnder(folder());
  ASSERT_EQ(files.size(), 1u);
  const std::string name = files[0].filename().string();
  EXPECT_TRUE(name == adapters::countFileName("DEPO1", before) ||
              name == adapters::countFileName("DEPO1", after))
      << name;
  EXPECT_EQ(f.readFile(files[0]),
            "123          ;2.5\r\n"
            "8690000000012;3\r\n"
            "12345678901234567890;0.125\r\n"
            "\xC7"
            "AY-1        ;1234567.5\r\n");
}

// A barcode that carries a line break would write a "barcode;quantity" line of its own.
TEST_F(ReadSayimTest, ControlCharactersInABarcodeBecomeBlanks) {
  // CR, LF and tab each become one blank, so "12\r\n999;1000" becomes 12 bytes and takes one pad
  // blank to reach 13.
  f.adapter->ReadSayim("DEPO1", countBlock({{1, "12\r\n999;1000", 2}, {2, "4\t5", 1}}));
  const auto files = filesUnder(folder());
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(f.readFile(files[0]),
            "12  999;1000 ;2\r\n"
            "4 5          ;1\r\n");
}

// Without a SEPERATOR setting, "42" gets eleven pad blanks and then the one-blank separator, which
// makes twelve blanks before the 1.
TEST_F(ReadSayimTest, DefaultSeparatorIsOneBlank) {
  AdapterFixture plain;
  plain.adapter->ReadSayim("S", countBlock({{1, "42", 1}}));
  const auto files = filesUnder(plain.home() / "SAYIMLAR");
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(plain.readFile(files[0]), "42            1\r\n");
}

// Two terminals counting under one name in one minute: each count keeps its own file, and a
// file already there (of another count) is never touched.
TEST_F(ReadSayimTest, NeverReplacesAFileAndTakesTheNextFreeSuffix) {
  // The calls may fall on either side of a minute boundary: prepare both names.
  const wire::CivilDateTime now = wire::nowLocal();
  // Adding 1/1440 of a day to the wire date gives the time one minute later.
  const wire::CivilDateTime next = wire::fromWireDate(wire::toWireDate(now) + 1.0 / 1440);
  std::filesystem::create_directories(folder());
  for (const auto& at : {now, next}) {
    std::ofstream(folder() / adapters::countFileName("S", at)) << "old content that is longer";
  }
  f.adapter->ReadSayim("S", countBlock({{1, "1", 1}}));
  f.adapter->ReadSayim("S", countBlock({{2, "2", 2}}));

  std::multiset<std::string> contents;
  std::set<std::string> names;
  for (const auto& file : filesUnder(folder())) {
    contents.insert(f.readFile(file));
    names.insert(file.filename().string());
  }
  EXPECT_EQ(contents, (std::multiset<std::string>{"old content that is longer",
                                                  "old content that is longer",
                                                  "1            ;1\r\n", "2            ;2\r\n"}));
  // If both calls fall in one minute, they take suffixes _2 and _3 of that minute's name. If they
  // straddle the boundary, each takes _2 of its own minute's name, because both base names already
  // exist.
  const bool sameMinute = names.count(adapters::countFileName("S", now) + "_3") == 1 ||
                          names.count(adapters::countFileName("S", next) + "_3") == 1;
  const bool minuteApart = names.count(adapters::countFileName("S", now) + "_2") == 1 &&
                           names.count(adapters::countFileName("S", next) + "_2") == 1;
  EXPECT_TRUE(sameMinute || minuteApart);
}

// Connection threads write at the same time: a name is taken by creating the file, so no two of
// them ever end in one file.
TEST(CountFileCreation, ThreadsWritingOneNameEachGetAFileOfTheirOwn) {
  // Eight threads ask for one name at once. Each content must appear exactly once, which holds
  // only if no two writers share or overwrite a file.
  const TempDir dir;
  constexpr int kWriters = 8;
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w) {
    writers.emplace_back([&dir, w] {
      adapters::createCountFile(dir.path(), "RAF9_15_12_2026_10_30", "count " + std::to_string(w));
    });
  }
  for (std::thread& writer : writers) writer.join();

  std::multiset<std::string> contents;
  for (const auto& file : filesUnder(dir.path())) {
    std::ifstream in(file, std::ios::binary);
    contents.insert(std::string((std::istreambuf_iterator<char>(in)), {}));
  }
  std::multiset<std::string> expected;
  for (int w = 0; w < kWriters; ++w) expected.insert("count " + std::to_string(w));
  EXPECT_EQ(contents, expected);
}

TEST(CountFileCreation, AFolderThatCannotTakeTheFileIsAnErrorAndLeavesNothing) {
  const TempDir dir;
  // A folder that does not exist makes creation throw runtime_error, and no file is left anywhere
  // under the scratch folder.
  EXPECT_THROW(adapters::createCountFile(dir.path() / "missing", "S", "x"), std::runtime_error);
  EXPECT_TRUE(filesUnder(dir.path()).empty());
}

// A block one byte short of a record and an empty block both give no file at all, not an empty
// one.
TEST_F(ReadSayimTest, StreamShorterThanOneRecordWritesNoFile) {
  Bytes block = countBlock({{1, "1", 1}});
  block.pop_back();
  f.adapter->ReadSayim("S", block);
  f.adapter->ReadSayim("S", {});
  EXPECT_TRUE(filesUnder(folder()).empty());
}

// Only whole records are written, and the incomplete last one is dropped.
TEST_F(ReadSayimTest, TrailingPartialRecordIsIgnored) {
  Bytes block = countBlock({{1, "1", 1}, {2, "2", 2}});
  block.resize(block.size() - 1);
  f.adapter->ReadSayim("S", block);
  const auto files = filesUnder(folder());
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(f.readFile(files[0]), "1            ;1\r\n");
}

// Each bad name throws invalid_argument. Afterwards only the fixture's own files exist under the
// program folder.
TEST_F(ReadSayimTest, NameThatIsNotAPlainFileNameWritesNothing) {
  const Bytes block = countBlock({{1, "1", 1}});
  for (const char* name : {"../x", "a/b", "a\\b", "c:x", "", "..", "x?"}) {
    EXPECT_THROW(f.adapter->ReadSayim(name, block), std::invalid_argument) << name;
  }
  for (const auto& file : filesUnder(f.home())) {
    const std::string name = file.filename().string();
    EXPECT_TRUE(name == "erp.sqlite" || name == "ZENTARO.DAT") << file;
  }
}

}  // namespace
}  // namespace zt::test
