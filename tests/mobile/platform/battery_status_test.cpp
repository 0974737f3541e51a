// The battery display: flags to texts, and the power-supply folders read from a fake tree.
#include "mobile/platform/battery_status.h"

#include <gtest/gtest.h>

#include <fstream>

#include "scratch_folder.h"

namespace zt::platform {
namespace {

// Each case feeds one flag and one percent to batteryText, and the percent is printed as given.
// Only a flag equal to exactly one named constant gets that constant's word. A combination such as
// high plus charging, a zero flag and 255 all read "Bilinmiyor". An empty optional gives the
// unreadable text with no percent at all.
TEST(BatteryText, NamesOnlyTheSingleFlags) {
  struct Case {
    std::uint8_t flag;
    int percent;
    const char* text;
  };
  const Case cases[] = {
      {kBatteryHigh, 90, "Batarya: %90 (Yüksek)"},
      {kBatteryLow, 20, "Batarya: %20 (Düşük)"},
      {kBatteryCritical, 3, "Batarya: %3 (Kritik)"},
      {kBatteryCharging, 50, "Batarya: %50 (Şarj Oluyor)"},
      {kNoBattery, 0, "Batarya: %0 (Batarya Bulunamadı)"},
      {kBatteryHigh | kBatteryCharging, 80, "Batarya: %80 (Bilinmiyor)"},
      {0, 50, "Batarya: %50 (Bilinmiyor)"},
      {255, 100, "Batarya: %100 (Bilinmiyor)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(batteryText(BatteryStatus{c.percent, c.flag}), c.text) << int{c.flag};
  }
  EXPECT_EQ(batteryText(std::nullopt), "Batarya Okunamadı");
}

// A power_supply folder with supplies written as the kernel shows them.
class FakePowerSupply : public testing::Test {
 protected:
  // Each attribute becomes its own file holding the value plus a newline, so the reader has to
  // cope with that trailing newline. Calling it again for the same name reuses the folder and
  // truncates the files it writes.
  void addSupply(const std::string& name, const std::string& type,
                 std::initializer_list<std::pair<const char*, const char*>> attributes = {}) {
    const auto folder = tree_.path() / name;
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "type") << type << "\n";
    for (const auto& [key, value] : attributes) std::ofstream(folder / key) << value << "\n";
  }
  const std::filesystem::path& root() const { return tree_.path(); }

 private:
  // Destroyed with the fixture, so each test starts from an empty power_supply tree.
  ScratchFolder tree_;
};

// The percent is always the capacity file's number. Going by these cases, 40 with capacity_level
// Low counts as low, and 20 with no level file is low too. A Charging status adds the charging
// bit, while Full does not.
TEST_F(FakePowerSupply, ReadsChargeLevelAndCharging) {
  struct Case {
    const char* capacity;
    const char* status;
    const char* level;  // nullptr: no capacity_level file
    int percent;
    std::uint8_t flag;
  };
  const Case cases[] = {
      {"95", "Discharging", "Normal", 95, kBatteryHigh},
      {"95", "Charging", "Normal", 95, kBatteryHigh | kBatteryCharging},
      {"50", "Discharging", "Normal", 50, 0},
      {"20", "Discharging", nullptr, 20, kBatteryLow},
      {"40", "Discharging", "Low", 40, kBatteryLow},
      {"3", "Discharging", nullptr, 3, kBatteryCritical},
      {"10", "Charging", "Critical", 10, kBatteryCritical | kBatteryCharging},
      {"100", "Full", "Full", 100, kBatteryHigh},
  };
  for (const Case& c : cases) {
    // Without this, a capacity_level file left by an earlier case would still be read by a case
    // that expects none.
    std::filesystem::remove_all(root() / "BAT0");
    if (c.level) {
      addSupply("BAT0", "Battery",
                {{"capacity", c.capacity}, {"status", c.status}, {"capacity_level", c.level}});
    } else {
      addSupply("BAT0", "Battery", {{"capacity", c.capacity}, {"status", c.status}});
    }
    const auto status = readBatteryStatus(root());
    ASSERT_TRUE(status.has_value()) << c.capacity;
    EXPECT_EQ(status->percent, c.percent);
    EXPECT_EQ(status->flag, c.flag) << c.capacity << " " << c.status;
  }
}

// A tree holding only mains still yields a status, not an empty optional, carrying kNoBattery and
// 0 percent.
TEST_F(FakePowerSupply, MainsOnlyMeansNoBattery) {
  addSupply("AC", "Mains", {{"online", "1"}});
  const auto status = readBatteryStatus(root());
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(status->flag, kNoBattery);
  EXPECT_EQ(batteryText(status), "Batarya: %0 (Batarya Bulunamadı)");
}

// BAT1 is written before BAT0, so creation order cannot be what picks BAT0's 80. The Mains
// supply's capacity of 7 is ignored.
TEST_F(FakePowerSupply, TheFirstBatteryByNameCountsAndMainsAreSkipped) {
  addSupply("AC", "Mains", {{"capacity", "7"}});
  addSupply("BAT1", "Battery", {{"capacity", "20"}, {"status", "Discharging"}});
  addSupply("BAT0", "Battery", {{"capacity", "80"}, {"status", "Discharging"}});
  EXPECT_EQ(batteryText(readBatteryStatus(root())), "Batarya: %80 (Yüksek)");
}

// A missing tree, a battery with no capacity file, and a capacity that is not a number all give an
// empty optional, which shows as "Batarya Okunamadı".
TEST_F(FakePowerSupply, UnreadableBatteryOrTreeIsAFailure) {
  EXPECT_FALSE(readBatteryStatus(root() / "missing").has_value());
  addSupply("BAT0", "Battery", {{"status", "Discharging"}});
  EXPECT_FALSE(readBatteryStatus(root()).has_value());
  std::ofstream(root() / "BAT0" / "capacity") << "unknown\n";
  EXPECT_EQ(batteryText(readBatteryStatus(root())), "Batarya Okunamadı");
}

}  // namespace
}  // namespace zt::platform
