/*
 * Looks up a weekday code in kWeekdays by linear search, returning its name.
 */
#include "server/admin/rules/weekdays.h"

namespace zt::admin {

std::optional<std::string_view> weekdayName(int code) {
  for (const Weekday& day : kWeekdays) {
    if (day.code == code) return day.name;
  }
  return std::nullopt;
}

}  // namespace zt::admin
