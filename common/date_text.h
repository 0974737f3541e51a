#pragma once
// Dates as the SQLite files keep them: text "yyyy-mm-dd hh:nn:ss" (the terminal's database, the
// server's store) or "dd.mm.yyyy hh:nn:ss" (older rows), read back into civil dates.
#include <optional>
#include <string>
#include <string_view>

#include "common/wire_date.h"

namespace zt {

// Reads "yyyy-mm-dd", "dd.mm.yyyy", each optionally followed by a blank or 'T' and
// "hh:nn", "hh:nn:ss" or "hh:nn:ss.fff". nullopt for anything else or for a day that does not
// exist (31.02.2026, 25:00).
std::optional<wire::CivilDateTime> parseDateText(std::string_view text);

// "yyyy-mm-dd hh:nn:ss" of a wire date, to the nearest second; 0 (no date) gives
// "1899-12-30 00:00:00".
std::string formatIsoDateTime(double wireDate);

}  // namespace zt
