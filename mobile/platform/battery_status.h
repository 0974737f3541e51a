#pragma once
// The hand-held's battery as the main menu shows it, read from the operating system's
// power-supply information (Linux: one folder per supply under /sys/class/power_supply).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace zt::platform {

// Battery flag bits, as the terminal's screens know them.
inline constexpr std::uint8_t kBatteryHigh = 1;
inline constexpr std::uint8_t kBatteryLow = 2;
inline constexpr std::uint8_t kBatteryCritical = 4;
inline constexpr std::uint8_t kBatteryCharging = 8;
inline constexpr std::uint8_t kNoBattery = 128;

struct BatteryStatus {
  int percent = 0;        // 0-100; 0 when there is no battery
  std::uint8_t flag = 0;  // a combination of the bits above; 0 between low and high
};

inline constexpr const char* kPowerSupplyRoot = "/sys/class/power_supply";

// The first supply of type "Battery" (by folder name) under `root`: capacity, status and
// capacity_level. kNoBattery when `root` holds no battery; nullopt when `root` cannot be read
// or the battery's capacity is missing or not a number.
std::optional<BatteryStatus> readBatteryStatus(
    const std::filesystem::path& root = kPowerSupplyRoot);

// "Batarya Okunamadı" for nullopt, else "Batarya: %" + percent + " (" + state + ")".
std::string batteryText(const std::optional<BatteryStatus>& status);
// The state word of a flag: only the single flags have one, anything else is "Bilinmiyor".
std::string batteryStateText(std::uint8_t flag);

}  // namespace zt::platform
