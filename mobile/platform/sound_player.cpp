/*
 * Plays one sound file through ALSA. libsndfile decodes the whole file into interleaved 16-bit
 * samples in memory. play opens the default playback device with the file's channels and rate,
 * writeFrames pushes the samples, and a drain waits until they have sounded. The unique_ptr
 * closers close the file and the device on every early return. tryPlaySound lets one caller at a
 * time through a process-wide mutex and frees ALSA's global configuration after each sound;
 * PlaySoundFile drops the result.
 */
#include "mobile/platform/sound_player.h"

#include <alsa/asoundlib.h>
#include <sndfile.h>

#include <memory>
#include <mutex>
#include <vector>

namespace zt::platform {
namespace {

// One lock for the whole process: a second caller blocks until the first sound has drained.
std::mutex playMutex;

// ALSA reports a missing device on standard error by default; a missing sound is not news.
void quietAlsaErrors(const char*, int, const char*, int, const char*, ...) {}

struct SndFileCloser {
  void operator()(SNDFILE* file) const { sf_close(file); }
};
struct PcmCloser {
  void operator()(snd_pcm_t* pcm) const { snd_pcm_close(pcm); }
};

// Writes all frames, recovering from an under-run once per write; false when the device fails.
bool writeFrames(snd_pcm_t* pcm, const std::vector<short>& samples, int channels) {
  // Frames are samples per channel: 1000 stereo samples give 500 frames.
  const auto totalFrames =
      static_cast<snd_pcm_uframes_t>(samples.size()) / static_cast<snd_pcm_uframes_t>(channels);
  snd_pcm_uframes_t done = 0;
  while (done < totalFrames) {
    // Samples are interleaved, so frame `done` starts at sample done * channels.
    const short* from = samples.data() + done * static_cast<snd_pcm_uframes_t>(channels);
    snd_pcm_sframes_t written = snd_pcm_writei(pcm, from, totalFrames - done);
    // snd_pcm_recover returns 0 once an under-run or suspend is cleared, so the loop retries the
    // same frames; any other error ends playback.
    if (written < 0) written = snd_pcm_recover(pcm, static_cast<int>(written), 1);
    if (written < 0) return false;
    done += static_cast<snd_pcm_uframes_t>(written);
  }
  return true;
}

bool play(const std::string& file) {
  SF_INFO info{};
  std::unique_ptr<SNDFILE, SndFileCloser> sound(sf_open(file.c_str(), SFM_READ, &info));
  // Files with no frames or nonsense channel or rate values are rejected before the sample buffer
  // is sized from them.
  if (!sound || info.channels <= 0 || info.samplerate <= 0 || info.frames <= 0) return false;
  std::vector<short> samples(static_cast<std::size_t>(info.frames) *
                             static_cast<std::size_t>(info.channels));
  const sf_count_t frames = sf_readf_short(sound.get(), samples.data(), info.frames);
  if (frames <= 0) return false;
  // A short read shrinks the buffer, so only the frames actually read are played.
  samples.resize(static_cast<std::size_t>(frames) * static_cast<std::size_t>(info.channels));

  // Set before opening the device, so a missing device's message is also silenced.
  snd_lib_error_set_handler(quietAlsaErrors);
  snd_pcm_t* rawPcm = nullptr;
  if (snd_pcm_open(&rawPcm, "default", SND_PCM_STREAM_PLAYBACK, 0) < 0) return false;
  std::unique_ptr<snd_pcm_t, PcmCloser> pcm(rawPcm);
  constexpr unsigned kLatencyMicroseconds = 500000;
  // The 1 allows ALSA to resample when the device does not take the file's rate.
  if (snd_pcm_set_params(pcm.get(), SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED,
                         static_cast<unsigned>(info.channels),
                         static_cast<unsigned>(info.samplerate), 1, kLatencyMicroseconds) < 0) {
    return false;
  }
  if (!writeFrames(pcm.get(), samples, info.channels)) return false;
  // Blocks until every queued frame has played, so a true return means the sound has finished.
  snd_pcm_drain(pcm.get());
  return true;
}

}  // namespace

bool tryPlaySound(const std::string& file) {
  if (file.empty()) return false;
  std::lock_guard lock(playMutex);
  const bool played = play(file);
  // ALSA keeps its parsed configuration for the process; sounds are rare, so let it go.
  snd_config_update_free_global();
  return played;
}

void PlaySoundFile(const std::string& file) {
  tryPlaySound(file);
}

}  // namespace zt::platform
