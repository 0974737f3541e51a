/*
 * Checks parseFlagCodes, which turns the text of BAYRAKKOD.TXT into 32-bit codes, and
 * CreateBayrakKodStream, which appends one TBayrakKodRec per code. Lines are trimmed and blank
 * lines skipped, CRLF and LF endings are both accepted, and a sign is allowed. Any line that is
 * not a whole int32 fails with runtime_error.
 */
#include <gtest/gtest.h>

#include "common/record_layout.h"
#include "common/wire_records.h"
#include "server/adapters/flag_code_file.h"
#include "test_adapter.h"

namespace zt::test {
namespace {

TEST(FlagCodeFile, ReadsOneCodePerLine) {
  struct Case {
    const char* text;
    std::vector<std::int32_t> codes;
  } const cases[] = {
      {"", {}},
      {"27", {27}},
      {"27\n28\n", {27, 28}},
      {"27\r\n28\r\n", {27, 28}},
      {"\xEF\xBB\xBF"
       "27\r\n",
       {27}},
      {" 27 \n\n\t28\n\n", {27, 28}},
      {"-5\n+6\n2147483647", {-5, 6, 2147483647}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(adapters::parseFlagCodes(c.text), c.codes) << c.text;
  }
}

TEST(FlagCodeFile, LineThatIsNotAWholeNumberFails) {
  // Decimals, 2147483648 (one past the largest int32), two numbers on one line and hex notation
  // all fail.
  for (const char* text : {"27\nabc\n", "2.5", "2147483648", "27 28", "0x1B"}) {
    EXPECT_THROW(adapters::parseFlagCodes(text), std::runtime_error) << text;
  }
}

// A missing file is not an error; the stream simply stays empty.
TEST(FlagCodeStream, MissingFileGivesNoRecords) {
  AdapterFixture f;
  Bytes stream;
  f.adapter->CreateBayrakKodStream(stream);
  EXPECT_TRUE(stream.empty());
}

TEST(FlagCodeStream, FileGivesOneRecordPerCodeWithEmptyUnitName) {
  AdapterFixture f;
  f.writeFile("BAYRAKKOD.TXT", "27\r\n28\r\n");
  Bytes stream = {0xAA};  // records are appended to what the stream holds
  f.adapter->CreateBayrakKodStream(stream);

  // The size is one leading byte plus two fixed-size records, and the records are read from offset
  // 1 to skip that byte.
  ASSERT_EQ(stream.size(), 1 + 2 * wire::recordSize<wire::TBayrakKodRec>);
  const auto records = wire::readRecords<wire::TBayrakKodRec>(ByteView(stream).subspan(1));
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].KOD, 27);
  EXPECT_EQ(records[1].KOD, 28);
  EXPECT_EQ(records[0].BIRIMADI, "");
}

// Unlike a missing file, a bad line lets the parse error escape the command.
TEST(FlagCodeStream, BadLineFailsTheCommand) {
  AdapterFixture f;
  f.writeFile("BAYRAKKOD.TXT", "27\nkg\n");
  Bytes stream;
  EXPECT_THROW(f.adapter->CreateBayrakKodStream(stream), std::runtime_error);
}

}  // namespace
}  // namespace zt::test
