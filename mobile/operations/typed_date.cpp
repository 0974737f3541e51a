/*
 * Turns typed text into a date through parseDateText and then keeps it inside the database's
 * datetime range, with both refusals naming the trimmed text.
 */
#include "mobile/operations/typed_date.h"

#include <optional>
#include <string>
#include <tuple>

#include "common/date_text.h"
#include "mobile/operations/typed_number.h"

namespace zt::mobile::ops {
namespace {

// SQL Server's datetime range, the type of the ERP's date columns.
constexpr std::tuple<int, int, int> kFirstDay{1753, 1, 1};
constexpr std::tuple<int, int, int> kLastDay{9999, 12, 31};

}  // namespace

wire::CivilDateTime readTypedDate(std::string_view text) {
  const std::string trimmed(trimmedInput(text));
  const std::optional<wire::CivilDateTime> date = parseDateText(trimmed);
  const std::string notADate = "'" + trimmed + "' geçerli bir tarih değil";
  if (!date) throw InputError(notADate);
  // Tuples compare year, then month, then day: 31.12.1752 is (1752, 12, 31), which is below (1753,
  // 1, 1); the time of day plays no part.
  const std::tuple<int, int, int> day{date->year, date->month, date->day};
  if (day < kFirstDay || day > kLastDay) {
    throw InputError(notADate + "\r\nTarih 01.01.1753 ile 31.12.9999 Arasında Olmalı");
  }
  return *date;
}

}  // namespace zt::mobile::ops
