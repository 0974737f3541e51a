/*
 * Reads the first battery under a power-supply root and turns it into a percent, flag bits and a
 * Turkish menu line. Each sysfs attribute is read as one trimmed text line. batteryFolders picks
 * the supplies whose type reads "Battery", and readBatteryStatus takes the first by path. It
 * parses its capacity, takes the level bits from capacity_level or thresholds, and adds the
 * charging bit. batteryText names the result through batteryStateText, which only knows single
 * flags: 50% while charging gives 8, "Şarj Oluyor", but 80% while charging gives 9, "Bilinmiyor".
 */
#include "mobile/platform/battery_status.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <string_view>
#include <system_error>
#include <vector>

namespace zt::platform {
namespace {

// The first line of a sysfs attribute without its line break; nullopt when it cannot be read.
std::optional<std::string> readAttribute(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  if (!in || !std::getline(in, line)) return std::nullopt;
  // getline already drops the '\n'; a trailing '\r' or spaces are stripped too, so comparisons
  // such as == "Battery" still match a padded value.
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' ')) {
    line.pop_back();
  }
  return line;
}

std::optional<int> parsePercent(const std::string& text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number: "85" gives 85, while "85%", "" or a value beyond int gives
  // nullopt.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  // Out-of-range numbers are pulled in, so 120 becomes 100 and -3 becomes 0.
  return std::clamp(value, 0, 100);
}

// The level bits: the kernel's own level word when it names one, else thresholds on the
// charge that match the hand-held's (above 66 high, below 33 low, 5 or less critical).
std::uint8_t levelFlag(int percent, const std::optional<std::string>& level) {
  // A missing capacity_level is nullopt, which equals no word, so it falls to the thresholds: 5 is
  // critical, 32 low, 33 to 66 give 0, 67 high.
  if (level == "Critical") return kBatteryCritical;
  if (level == "Low") return kBatteryLow;
  if (level == "High" || level == "Full") return kBatteryHigh;
  if (percent <= 5) return kBatteryCritical;
  if (percent < 33) return kBatteryLow;
  if (percent > 66) return kBatteryHigh;
  return 0;
}

std::vector<std::filesystem::path> batteryFolders(const std::filesystem::path& root,
                                                  std::error_code& ec) {
  std::vector<std::filesystem::path> folders;
  // The directory_iterator constructor and increment report into ec, and the loop stops at the
  // first error. The caller then returns nullopt, even when some folders were already found.
  for (std::filesystem::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    if (readAttribute(it->path() / "type") == "Battery") folders.push_back(it->path());
  }
  // Sorting by path makes "first" mean first by folder name, e.g. BAT0 before BAT1, whatever order
  // the directory lists them in.
  std::sort(folders.begin(), folders.end());
  return folders;
}

}  // namespace

std::optional<BatteryStatus> readBatteryStatus(const std::filesystem::path& root) {
  std::error_code ec;
  const auto folders = batteryFolders(root, ec);
  if (ec) return std::nullopt;
  // A readable root without any battery is not a failure: percent 0 with only kNoBattery.
  if (folders.empty()) return BatteryStatus{0, kNoBattery};

  const std::filesystem::path& battery = folders.front();
  const auto capacity = readAttribute(battery / "capacity");
  const auto percent = capacity ? parsePercent(*capacity) : std::nullopt;
  if (!percent) return std::nullopt;

  BatteryStatus status;
  status.percent = *percent;
  status.flag = levelFlag(*percent, readAttribute(battery / "capacity_level"));
  // The charging bit is ORed onto whatever level bit was chosen, not in place of it.
  if (readAttribute(battery / "status") == "Charging") status.flag |= kBatteryCharging;
  return status;
}

std::string batteryStateText(std::uint8_t flag) {
  switch (flag) {
    case kBatteryHigh:
      return "Yüksek";
    case kBatteryLow:
      return "Düşük";
    case kBatteryCritical:
      return "Kritik";
    case kBatteryCharging:
      return "Şarj Oluyor";
    case kNoBattery:
      return "Batarya Bulunamadı";
    default:
      return "Bilinmiyor";
  }
}

std::string batteryText(const std::optional<BatteryStatus>& status) {
  if (!status) return "Batarya Okunamadı";
  return "Batarya: %" + std::to_string(status->percent) + " (" + batteryStateText(status->flag) +
         ")";
}

}  // namespace zt::platform
