#pragma once
// The weekday codes of a region's customers (GUN), in the order the day selector lists them.
#include <array>
#include <optional>
#include <string_view>

namespace zt::admin {

struct Weekday {
  int code;
  std::string_view name;
};

inline constexpr std::array<Weekday, 7> kWeekdays = {{{1, "Pazartesi"},
                                                      {2, "Salı"},
                                                      {3, "Çarşamba"},
                                                      {4, "Perşembe"},
                                                      {5, "Cuma"},
                                                      {6, "Cumartesi"},
                                                      {0, "Pazar"}}};

// The name of weekday `code`; nullopt for a code that names no day.
std::optional<std::string_view> weekdayName(int code);
inline bool isWeekdayCode(int code) {
  return weekdayName(code).has_value();
}

}  // namespace zt::admin
