#include "console/frontends/sdl_speaker.h"

#include <SDL.h>

#include "console/frontends/speaker_synth.h"

namespace kavelo {

namespace {

class SdlSpeaker final : public Speaker {
 public:
  explicit SdlSpeaker(Clock& clock) : clock_(clock) {}
  ~SdlSpeaker() override {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  SdlSpeaker(const SdlSpeaker&) = delete;
  SdlSpeaker& operator=(const SdlSpeaker&) = delete;

  bool Open() {
    SDL_AudioSpec want{}, have{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;  // about 11 ms: short enough for clicks to follow the screen
    want.callback = &SdlSpeaker::Callback;
    want.userdata = this;
    device_ =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (device_ == 0) return false;
    // A tone scheduled now starts two buffers ahead of the samples being made, so it is never
    // late and always the same time after its moment on screen.
    synth_ = SpeakerSynth(have.freq, 2 * have.samples);
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

  void Schedule(const ToneEntry& entry) override {
    const Nanos now = clock_.Now();
    SDL_LockAudioDevice(device_);
    synth_.Schedule(entry, now);
    SDL_UnlockAudioDevice(device_);
  }
  void Silence(Nanos at) override {
    SDL_LockAudioDevice(device_);
    synth_.Silence(at);
    SDL_UnlockAudioDevice(device_);
  }
  void MotorsChanged(bool driveA, bool driveB) override {
    SDL_LockAudioDevice(device_);
    synth_.SetMotor(driveA || driveB);
    SDL_UnlockAudioDevice(device_);
  }
  void BufferFullBeep() override {
    SDL_LockAudioDevice(device_);
    synth_.Beep();
    SDL_UnlockAudioDevice(device_);
  }

 private:
  // SDL's audio thread, with the device locked.
  static void Callback(void* self, Uint8* stream, int len) {
    auto* speaker = static_cast<SdlSpeaker*>(self);
    speaker->synth_.Render(reinterpret_cast<float*>(stream), len / static_cast<int>(sizeof(float)));
  }

  Clock& clock_;
  SDL_AudioDeviceID device_ = 0;
  SpeakerSynth synth_;
};

}  // namespace

std::unique_ptr<Speaker> OpenSdlSpeaker(Clock& clock) {
  // The terminal frontend handles the signals; SDL must not take them.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "KAVELO");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  auto speaker = std::make_unique<SdlSpeaker>(clock);
  if (!speaker->Open()) return nullptr;  // the destructor quits the subsystem again
  return speaker;
}

}  // namespace kavelo
