// A count's name becomes a file name in the count folder: plain, and short enough for any file
// system, so that no count is refused after the terminal has its echo.
#include <gtest/gtest.h>

#include <string>

#include "server/adapters/count_file.h"
#include "server/protocol/count_name.h"

namespace zt::protocol {
namespace {

TEST(CountName, NamesBecomePlainFileNames) {
  struct Case {
    std::string sent;
    std::string plain;
  } const cases[] = {
      {"RAF 12", "RAF 12"},
      {"../../etc/passwd", "______etc_passwd"},
      {"A\\B:C*D?", "A_B_C_D_"},
      {"Depo\r\nB", "Depo__B"},
      {"", "SAYIM"},
      // Turkish letters keep their Latin letters, whether sent in UTF-8 or Windows-1254.
      {"REYON \xC5\x9E", "REYON S"},
      {"REYON \xC3\x87", "REYON C"},
      {"REYON \xDE", "REYON S"},
      {"\xC4\xB0\xC3\xA7 \xC4\x9F\xC3\xBC", "Ic gu"},
      {"\xE6\x97\xA5", "_"},  // no Latin letter for it
  };
  for (const Case& c : cases) EXPECT_EQ(plainCountName(c.sent), c.plain) << c.sent;
}

TEST(CountName, ALongNameIsCutAndTwoLongNamesStayApart) {
  const std::string first(16000, 'A');
  std::string second = first;
  second.back() = 'B';
  const std::string a = plainCountName(first);
  const std::string b = plainCountName(second);
  EXPECT_EQ(a.size(), kMaxCountNameLength);
  EXPECT_NE(a, b);
  EXPECT_EQ(a, plainCountName(first));  // the same count keeps its name
  EXPECT_TRUE(adapters::isPlainFileName(a));
  // With the time the file name stays within what file systems hold.
  EXPECT_LE(adapters::countFileName(a, {2026, 12, 14, 23, 59, 0, 0}).size(), 255u);
}

}  // namespace
}  // namespace zt::protocol
