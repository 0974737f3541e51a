// Sounds never fail the caller: no name, no file, a broken file or no sound device all return.
#include "mobile/platform/sound_player.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <fstream>
#include <thread>
#include <vector>

#include "scratch_folder.h"

namespace zt::platform {
namespace {

// A 20 ms mono beep written by libsndfile, as the settings' sound files are.
void writeBeep(const std::filesystem::path& file) {
  SF_INFO info{};
  info.samplerate = 8000;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
  ASSERT_NE(out, nullptr) << sf_strerror(nullptr);
  std::vector<short> samples(160);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<short>(8000 * std::sin(static_cast<double>(i) / 4.0));
  }
  sf_write_short(out, samples.data(), static_cast<sf_count_t>(samples.size()));
  sf_close(out);
}

TEST(PlaySoundFile, NothingToPlayIsSilentAndReturns) {
  ScratchFolder folder;
  const auto broken = folder.path() / "broken.wav";
  std::ofstream(broken) << "RIFF not really a wave";
  for (const std::string& file :
       {std::string(), (folder.path() / "missing.wav").string(), broken.string()}) {
    EXPECT_FALSE(tryPlaySound(file)) << file;
    EXPECT_NO_THROW(PlaySoundFile(file)) << file;
  }
}

// Whether a device exists depends on the machine; either way the calls return, one at a time.
TEST(PlaySoundFile, ARealWaveReturnsOnEveryThread) {
  ScratchFolder folder;
  const auto beep = folder.path() / "ok.wav";
  writeBeep(beep);
  const bool playedOnce = tryPlaySound(beep.string());
  std::vector<std::thread> players;
  std::vector<int> played(3, -1);
  for (std::size_t i = 0; i < played.size(); ++i) {
    players.emplace_back([&, i] { played[i] = tryPlaySound(beep.string()) ? 1 : 0; });
  }
  for (auto& player : players) player.join();
  for (int result : played) EXPECT_EQ(result, playedOnce ? 1 : 0);
}

}  // namespace
}  // namespace zt::platform
