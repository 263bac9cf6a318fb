// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/frontends/sdl_speaker.h"

#include <SDL.h>
#include <dlfcn.h>
#include <signal.h>

#include "console/frontends/speaker_synth.h"

namespace kavelo {

namespace {

// SDL is loaded only when sound is wanted: a silent run, or a machine without it, does not pay
// for its libraries and its probing of the audio system at start.
struct SdlAudio {
  void* library = nullptr;
  decltype(&SDL_SetHint) SetHint = nullptr;
  decltype(&SDL_InitSubSystem) InitSubSystem = nullptr;
  decltype(&SDL_QuitSubSystem) QuitSubSystem = nullptr;
  decltype(&SDL_OpenAudioDevice) OpenAudioDevice = nullptr;
  decltype(&SDL_CloseAudioDevice) CloseAudioDevice = nullptr;
  decltype(&SDL_PauseAudioDevice) PauseAudioDevice = nullptr;
  decltype(&SDL_LockAudioDevice) LockAudioDevice = nullptr;
  decltype(&SDL_UnlockAudioDevice) UnlockAudioDevice = nullptr;

  bool Load() {
    for (const char* name :
         {"libSDL2-2.0.so.0", "libSDL2-2.0.0.dylib", "libSDL2.dylib", "libSDL2.so"}) {
      library = dlopen(name, RTLD_NOW | RTLD_LOCAL);
      if (library != nullptr) break;
    }
    if (library == nullptr) return false;
    return Find(SetHint, "SDL_SetHint") && Find(InitSubSystem, "SDL_InitSubSystem") &&
           Find(QuitSubSystem, "SDL_QuitSubSystem") &&
           Find(OpenAudioDevice, "SDL_OpenAudioDevice") &&
           Find(CloseAudioDevice, "SDL_CloseAudioDevice") &&
           Find(PauseAudioDevice, "SDL_PauseAudioDevice") &&
           Find(LockAudioDevice, "SDL_LockAudioDevice") &&
           Find(UnlockAudioDevice, "SDL_UnlockAudioDevice");
  }
  template <typename F>
  bool Find(F& f, const char* name) {
    f = reinterpret_cast<F>(dlsym(library, name));
    return f != nullptr;
  }
};

class SdlSpeaker final : public Speaker {
 public:
  SdlSpeaker(Clock& clock, SdlAudio sdl) : clock_(clock), sdl_(sdl) {}
  ~SdlSpeaker() override {
    if (device_ != 0) sdl_.CloseAudioDevice(device_);
    sdl_.QuitSubSystem(SDL_INIT_AUDIO);
    // The library stays loaded: its threads and handlers may still be on their way out.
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
        sdl_.OpenAudioDevice(nullptr, 0, &want, &have,
                             SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (device_ == 0) return false;
    // A tone scheduled now starts two buffers ahead of the samples being made, so it is never
    // late and always the same time after its moment on screen.
    synth_ = SpeakerSynth(have.freq, 2 * have.samples);
    // The device starts paused and runs only while something sounds.
    paused_ = true;
    return true;
  }

  void Schedule(const ToneEntry& entry) override {
    const Nanos now = clock_.Now();
    sdl_.LockAudioDevice(device_);
    synth_.Schedule(entry, now);
    Wake();
    sdl_.UnlockAudioDevice(device_);
  }
  void Silence(Nanos at) override {
    sdl_.LockAudioDevice(device_);
    synth_.Silence(at);
    sdl_.UnlockAudioDevice(device_);
  }
  void MotorsChanged(bool driveA, bool driveB) override {
    sdl_.LockAudioDevice(device_);
    synth_.SetMotor(driveA || driveB);
    Wake();
    sdl_.UnlockAudioDevice(device_);
  }
  void BufferFullBeep() override {
    sdl_.LockAudioDevice(device_);
    synth_.Beep();
    Wake();
    sdl_.UnlockAudioDevice(device_);
  }

 private:
  // With the device locked. The synthesis went quiet at exactly silence, so it goes on from
  // there without a click.
  void Wake() {
    if (!paused_ || synth_.Idle()) return;
    paused_ = false;
    sdl_.PauseAudioDevice(device_, 0);
  }

  // SDL's audio thread, with the device locked (its lock may be taken again on this thread).
  static void Callback(void* self, Uint8* stream, int len) {
    auto* speaker = static_cast<SdlSpeaker*>(self);
    speaker->synth_.Render(reinterpret_cast<float*>(stream), len / static_cast<int>(sizeof(float)));
    if (speaker->synth_.Idle()) {
      // Nothing more to make: no samples asked for until the next sound.
      speaker->paused_ = true;
      speaker->sdl_.PauseAudioDevice(speaker->device_, 1);
    }
  }

  Clock& clock_;
  SdlAudio sdl_;
  SDL_AudioDeviceID device_ = 0;
  SpeakerSynth synth_;
  bool paused_ = true;  // guarded by the device's lock
};

}  // namespace

std::unique_ptr<Speaker> OpenSdlSpeaker(Clock& clock) {
  SdlAudio sdl;
  if (!sdl.Load()) return nullptr;
  // The terminal frontend handles the signals; SDL must not take them, and its threads block
  // them all, so each comes to the program's own thread.
  sdl.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  sdl.SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "KAVELO");
  sigset_t all, old;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &old);
  std::unique_ptr<Speaker> result;
  if (sdl.InitSubSystem(SDL_INIT_AUDIO) == 0) {
    auto speaker = std::make_unique<SdlSpeaker>(clock, sdl);
    if (speaker->Open()) result = std::move(speaker);  // else the destructor quits the subsystem
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  return result;
}

}  // namespace kavelo
