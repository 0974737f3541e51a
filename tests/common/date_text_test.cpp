// Date texts of the SQLite files read back, and the terminal's text of a wire date.
#include <gtest/gtest.h>

#include "common/date_text.h"

namespace zt {
namespace {

// Missing time parts and milliseconds are read as zero. Both year-first and day-first orders are
// accepted, and a fraction such as .250 lands in the last field.
TEST(DateText, ReadsBothOrdersWithOptionalTime) {
  struct Case {
    const char* text;
    wire::CivilDateTime expected;
  };
  for (const Case& c : {
           Case{"2026-12-14 08:05:09", {2026, 12, 14, 8, 5, 9, 0}},
           Case{"2026-12-14", {2026, 12, 14, 0, 0, 0, 0}},
           Case{"2026-12-14T08:05", {2026, 12, 14, 8, 5, 0, 0}},
           Case{"2026-12-14 08:05:09.250", {2026, 12, 14, 8, 5, 9, 250}},
           Case{"14.12.2026 08:05:09", {2026, 12, 14, 8, 5, 9, 0}},
           Case{"29.02.2024", {2024, 2, 29, 0, 0, 0, 0}},
       }) {
    const auto read = parseDateText(c.text);
    ASSERT_TRUE(read.has_value()) << c.text;
    EXPECT_EQ(*read, c.expected) << c.text;
  }
}

// Rejected: an empty text, month 13, February 29 outside a leap year, hour 24, single-digit
// fields, slashes, trailing characters and plain letters.
TEST(DateText, RefusesWhatNamesNoDay) {
  for (const char* text : {"", "2026-13-01", "29.02.2025", "2026-12-14 24:00:00", "2026-1-4",
                           "14/12/2026", "2026-12-14 08:05:09x", "abc"}) {
    EXPECT_FALSE(parseDateText(text).has_value()) << text;
  }
}

// Zero gives the base day. 600 milliseconds rounds the last second of a year up into the next
// year.
TEST(DateText, FormatsToTheNearestSecondAndZeroAsTheBaseDay) {
  EXPECT_EQ(formatIsoDateTime(0), "1899-12-30 00:00:00");
  EXPECT_EQ(formatIsoDateTime(wire::toWireDate({2026, 12, 14, 8, 5, 9, 0})), "2026-12-14 08:05:09");
  EXPECT_EQ(formatIsoDateTime(wire::toWireDate({2026, 12, 31, 23, 59, 59, 600})),
            "2027-01-01 00:00:00");
}

}  // namespace
}  // namespace zt
