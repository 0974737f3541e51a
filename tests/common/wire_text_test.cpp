// Text255 and Text64 fields: cutting, terminating, zero-filling and broken input.
#include "common/wire_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "common/master_records.h"
#include "common/record_layout.h"

namespace zt::wire {
namespace {

// The field starts filled with 0xAA, so any byte the writer fails to terminate or zero would show
// up in the read-back.
std::string written(TextFieldShape shape, const std::string& text) {
  Bytes field(shape.bytes(), 0xAA);
  writeWireText(field, shape, text);
  return readWireText(field);
}

struct TextCase {
  const char* scenario;
  TextFieldShape shape;
  std::string text;
  std::string expected;
};

// Limits are counted in 16-bit units: 254 for Text255 and 63 for Text64. The emoji takes two
// units. Each invalid UTF-8 byte becomes one U+FFFD, while a sequence cut short at the end becomes
// a single one.
TEST(WireText, WrittenTextReadsBackCutToTheFieldLimit) {
  const std::string turkish = "ĞÜŞİÖÇğüşıöç";
  const TextCase cases[] = {
      {"300 characters keep their first 254", kText255, std::string(300, 'n'),
       std::string(254, 'n')},
      {"100 characters keep their first 63", kText64, std::string(100, 'k'), std::string(63, 'k')},
      {"exactly the limit is kept whole", kText64, std::string(63, 'k'), std::string(63, 'k')},
      {"Turkish letters in Text255", kText255, turkish, turkish},
      {"Turkish letters in Text64", kText64, turkish, turkish},
      {"characters outside the BMP", kText64, "a😀b", "a😀b"},
      {"Turkish letters count one unit each", kText64, std::string(60, 'x') + turkish,
       std::string(60, 'x') + "ĞÜŞ"},
      {"empty text", kText255, "", ""},
      {"stray byte becomes U+FFFD", kText64,
       "a\xFF"
       "b",
       "a\uFFFD"
       "b"},
      {"overlong form becomes U+FFFD per byte", kText64, "\xC0\xAF", "\uFFFD\uFFFD"},
      {"encoded surrogate becomes U+FFFD per byte", kText64, "\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},
      {"sequence cut at the end becomes U+FFFD", kText64, "ab\xE2\x82", "ab\uFFFD"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.scenario);
    EXPECT_EQ(written(c.shape, c.text), c.expected);
  }
}

TEST(WireText, EmptyTextLeavesTheWholeFieldZero) {
  for (TextFieldShape shape : {kText255, kText64}) {
    Bytes field(shape.bytes(), 0xAA);
    writeWireText(field, shape, "");
    EXPECT_TRUE(std::all_of(field.begin(), field.end(), [](std::uint8_t b) { return b == 0; }));
  }
}

// 100 'k' keep units 0 to 62. Unit 62 sits at bytes 124 and 125, so byte 126, the terminator unit,
// and everything after it must be zero.
TEST(WireText, LongTextIsFollowedByNulAndZeros) {
  Bytes field(kText64.bytes(), 0xAA);
  writeWireText(field, kText64, std::string(100, 'k'));
  EXPECT_EQ(field[124], 'k');  // unit 62, the last one copied
  EXPECT_TRUE(std::all_of(field.begin() + 126, field.end(), [](std::uint8_t b) { return b == 0; }));
}

TEST(WireText, ReaderStopsAtTheFirstNul) {
  // Little-endian units 'A','B', then a zero unit. The 'C' after it is never read.
  const Bytes field = {'A', 0, 'B', 0, 0, 0, 'C', 0};
  EXPECT_EQ(readWireText(field), "AB");
}

TEST(WireText, ReaderTakesAFieldWithoutNulToItsEnd) {
  Bytes field(kText64.bytes());
  for (std::size_t i = 0; i < field.size(); i += 2) field[i] = 'x';
  // Units are written at every even byte with no zero unit anywhere. The test expects 65
  // characters, one for each two-byte unit of the field.
  EXPECT_EQ(readWireText(field), std::string(65, 'x'));
}

TEST(WireText, SurrogatePairCutByTheLimitReadsAsReplacementCharacter) {
  Bytes field(kText255.bytes());
  // The pair would need units 253 and 254, but only 254 units (0 to 253) are kept, so the high
  // half stands alone.
  writeWireText(field, kText255, std::string(253, 'a') + "😀");
  EXPECT_EQ(field[506], 0x3D);  // unit 253 holds the high half, 0xD83D, alone
  EXPECT_EQ(field[507], 0xD8);
  EXPECT_EQ(field[508], 0);
  EXPECT_EQ(readWireText(field), std::string(253, 'a') + "\uFFFD");
}

TEST(WireText, LoneSurrogatesFromAPeerReadAsReplacementCharacters) {
  // Bytes form little-endian units: 0xDC00 is a low half and 0xD83D a high half, each unpaired.
  const Bytes field = {0x00, 0xDC, 'a', 0, 0x3D, 0xD8, 0, 0};  // low half, 'a', high half
  EXPECT_EQ(readWireText(field),
            "\uFFFD"
            "a"
            "\uFFFD");
}

TEST(WireText, RecordFieldsCutLongNamesAndCodes) {
  TCariRec customer;
  customer.FIRMAADI = std::string(300, 'F');
  customer.FIRMAKODU = std::string(100, 'K');
  Bytes bytes;
  appendRecord(bytes, customer);
  const TCariRec back = decodeRecord<TCariRec>(bytes);
  EXPECT_EQ(back.FIRMAADI, std::string(254, 'F'));
  EXPECT_EQ(back.FIRMAKODU, std::string(63, 'K'));
  // An empty following field shows that the cut text did not spill past its own field.
  EXPECT_EQ(back.FIRMAUNVANI, "");  // the next field starts clean
}

}  // namespace
}  // namespace zt::wire
