#pragma once
// Dates as the terminal's tables keep them, as quoted SQL literals: a day 'yyyy-mm-dd' and a
// record time 'yyyy-mm-dd hh:nn:ss' (local time, cut to the second like dateTime('now'), never
// rounded up into a second or a day that has not come yet).
#include <string>

#include "common/wire_date.h"

namespace zt::mobile::ops {

std::string sqlDayLiteral(const wire::CivilDateTime& day);
std::string sqlStampLiteral(const wire::CivilDateTime& when);

}  // namespace zt::mobile::ops
