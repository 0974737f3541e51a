#pragma once
// Dates written by a pattern such as "dd.mm.yyyy", the way SQL dialects are told which date
// text to expect. Pattern letters (case-insensitive): yyyy/yy year, mm/m month, dd/d day,
// hh/h hour, nn/n minute, ss/s second; every other character is copied as it is.
#include <string>
#include <string_view>

#include "common/wire_date.h"

namespace zt {

std::string formatDatePattern(std::string_view pattern, const wire::CivilDateTime& when);

}  // namespace zt
