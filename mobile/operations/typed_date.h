#pragma once
// Dates typed on the terminal's screens ("dd.mm.yyyy", or "yyyy-mm-dd"): a day that exists and
// that the office's database can hold. Its datetime columns take 01.01.1753 to 31.12.9999; a
// document dated outside them would be saved and sent here and then fail to post.
#include <string_view>

#include "common/wire_date.h"

namespace zt::mobile::ops {

// The trimmed text as a date. Throws InputError: "'31.02.2026' geçerli bir tarih değil", with
// the range on a second line for a day outside it.
wire::CivilDateTime readTypedDate(std::string_view text);

}  // namespace zt::mobile::ops
