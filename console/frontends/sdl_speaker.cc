// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/frontends/sdl_speaker.h"

#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <thread>

#include "console/frontends/speaker_synth.h"
#include "console/tones.h"

namespace kavelo {

namespace {

// SDL keeps a paused device's thread running (and some of its audio drivers a thread of
// their own while the subsystem is up): only a closed device costs nothing. So after this
// much silence the device and the subsystem are closed, and opened again for the next sound,
// which then starts the few milliseconds that opening takes later. Long enough that a lesson's
// clicks, a tune's rests and a command's accesses keep one device.
constexpr Nanos kRestAfter = 3 * kSecond;

// SDL is loaded only when sound is wanted: a silent run, or a machine without it, does not pay
// for its libraries and its probing of the audio system at start.
struct SdlAudio {
  void* library = nullptr;
  decltype(&SDL_SetHint) SetHint = nullptr;
  decltype(&SDL_GetError) GetError = nullptr;
  decltype(&SDL_InitSubSystem) InitSubSystem = nullptr;
  decltype(&SDL_QuitSubSystem) QuitSubSystem = nullptr;
  decltype(&SDL_OpenAudioDevice) OpenAudioDevice = nullptr;
  decltype(&SDL_CloseAudioDevice) CloseAudioDevice = nullptr;
  decltype(&SDL_PauseAudioDevice) PauseAudioDevice = nullptr;
  decltype(&SDL_LockAudioDevice) LockAudioDevice = nullptr;
  decltype(&SDL_UnlockAudioDevice) UnlockAudioDevice = nullptr;

  // Empty when loaded, else why not.
  std::string Load() {
    constexpr const char* kNames[] = {"libSDL2-2.0.so.0", "libSDL2-2.0.0.dylib", "libSDL2.dylib",
                                      "libSDL2.so"};
    for (const char* name : kNames) {
      library = dlopen(name, RTLD_NOW | RTLD_LOCAL);
      if (library != nullptr) break;
    }
    if (library == nullptr) {
      return std::string("brak biblioteki SDL2 (") + kNames[0] + ")";
    }
    std::string missing;
    Find(SetHint, "SDL_SetHint", missing);
    Find(GetError, "SDL_GetError", missing);
    Find(InitSubSystem, "SDL_InitSubSystem", missing);
    Find(QuitSubSystem, "SDL_QuitSubSystem", missing);
    Find(OpenAudioDevice, "SDL_OpenAudioDevice", missing);
    Find(CloseAudioDevice, "SDL_CloseAudioDevice", missing);
    Find(PauseAudioDevice, "SDL_PauseAudioDevice", missing);
    Find(LockAudioDevice, "SDL_LockAudioDevice", missing);
    Find(UnlockAudioDevice, "SDL_UnlockAudioDevice", missing);
    return missing.empty() ? missing : "biblioteka SDL2 bez " + missing;
  }
  template <typename F>
  void Find(F& f, const char* name, std::string& missing) {
    f = reinterpret_cast<F>(dlsym(library, name));
    if (f == nullptr && missing.empty()) missing = name;
  }
};

// SDL's threads must block every signal, so that each comes to the program's own thread
// (the terminal frontend handles them): a thread starts with the mask of the one that made it.
class AllSignalsBlocked {
 public:
  AllSignalsBlocked() {
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &old_);
  }
  ~AllSignalsBlocked() { pthread_sigmask(SIG_SETMASK, &old_, nullptr); }
  AllSignalsBlocked(const AllSignalsBlocked&) = delete;
  AllSignalsBlocked& operator=(const AllSignalsBlocked&) = delete;

 private:
  sigset_t old_;
};

// The synthesis is guarded by the device's lock while the device is open (the audio thread
// renders under it) and by mu_ alone while it is closed. Lock order: mu_, then the device's
// lock; the audio thread takes only the device's lock, so closing (which waits for that
// thread) is safe under mu_.
class SdlSpeaker final : public Speaker {
 public:
  SdlSpeaker(SystemClock& clock, SdlAudio sdl, std::string& failure)
      : clock_(clock), sdl_(sdl), failure_(failure) {}
  ~SdlSpeaker() override {
    {
      std::lock_guard lock(mu_);
      quit_ = true;
      WakeRester();
    }
    if (rester_.joinable()) rester_.join();
    for (const int fd : wakePipe_) {
      if (fd >= 0) close(fd);
    }
    std::lock_guard lock(mu_);
    CloseDevice();
    // The library stays loaded: its threads and handlers may still be on their way out.
  }
  SdlSpeaker(const SdlSpeaker&) = delete;
  SdlSpeaker& operator=(const SdlSpeaker&) = delete;

  // The first opening, which tells whether there is sound at all; the closing after silence
  // starts from here.
  bool Start() {
    std::lock_guard lock(mu_);
    if (!OpenDevice()) return false;
    quietFrom_ = clock_.Now();
    // Without its pipe the device only never rests.
    if (MakeWakePipe()) rester_ = std::thread([this] { Rest(); });
    return true;
  }

  void Schedule(const ToneEntry& entry) override {
    std::lock_guard lock(mu_);
    quietFrom_ = std::max(quietFrom_, entry.start + UnitsToNanos(entry.units));
    if (!OpenDevice()) return;
    const Nanos now = clock_.Now();
    sdl_.LockAudioDevice(device_);
    synth_.Schedule(entry, now);
    Wake();
    sdl_.UnlockAudioDevice(device_);
    WakeRester();
  }
  void Silence(Nanos at) override {
    std::lock_guard lock(mu_);
    WithSynth([&] { synth_.Silence(at); });
  }
  void MotorsChanged(bool driveA, bool driveB) override {
    std::lock_guard lock(mu_);
    motor_ = driveA || driveB;
    quietFrom_ = std::max(quietFrom_, clock_.Now());
    if (motor_ && !OpenDevice()) return;
    WithSynth([&] {
      synth_.SetMotor(motor_);
      Wake();
    });
    WakeRester();
  }
  void BufferFullBeep() override {
    std::lock_guard lock(mu_);
    quietFrom_ = std::max(quietFrom_, clock_.Now() + kSecond / 5);
    if (!OpenDevice()) return;
    WithSynth([&] {
      synth_.Beep();
      Wake();
    });
    WakeRester();
  }

 private:
  // With mu_ held.
  template <typename F>
  void WithSynth(F f) {
    if (device_ == 0) {
      f();
      return;
    }
    sdl_.LockAudioDevice(device_);
    f();
    sdl_.UnlockAudioDevice(device_);
  }

  // With mu_ held. True when the device is open; after a failed opening the speaker stays
  // silent for the rest of the run, and failure_ says why.
  bool OpenDevice() {
    if (device_ != 0) return true;
    if (broken_) return false;
    AllSignalsBlocked blocked;
    if (sdl_.InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Fail("SDL");
      return false;
    }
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
    if (device_ == 0) {
      Fail("SDL, urzadzenie audio");
      sdl_.QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    // A tone scheduled now starts two buffers ahead of the samples being made, so it is never
    // late and always the same time after its moment on screen. The synthesis was silent when
    // the device closed, so a new one is only needed for another rate.
    const int latency = 2 * have.samples;
    if (have.freq != synth_.rate() || latency != latency_) {
      synth_ = SpeakerSynth(have.freq, latency);
      latency_ = latency;
      synth_.SetMotor(motor_);
    }
    // The device starts paused and runs only while something sounds.
    paused_ = true;
    everOpened_ = true;
    return true;
  }

  void Fail(const std::string& what) {
    broken_ = true;
    const std::string why = what + ": " + sdl_.GetError();
    failure_ =
        (everOpened_ ? "dzwiek urwal sie w trakcie kursu: " : "kurs dzialal bez dzwieku: ") + why;
  }

  // With mu_ held.
  void CloseDevice() {
    if (device_ == 0) return;
    sdl_.CloseAudioDevice(device_);
    sdl_.QuitSubSystem(SDL_INIT_AUDIO);
    device_ = 0;
    paused_ = true;
  }

  // The closing thread waits on the clock, woken early by a byte in its pipe: both ends
  // non-blocking (a full pipe already wakes it), neither handed on by the intro's exec.
  bool MakeWakePipe() {
    if (pipe(wakePipe_) != 0) {
      wakePipe_[0] = wakePipe_[1] = -1;
      return false;
    }
    for (const int fd : wakePipe_) {
      fcntl(fd, F_SETFD, FD_CLOEXEC);
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    return true;
  }

  // With mu_ held: the closing thread looks at the state again.
  void WakeRester() {
    if (wakePipe_[1] < 0) return;
    const char byte = 0;
    [[maybe_unused]] const ssize_t r = write(wakePipe_[1], &byte, 1);
  }

  // The thread that closes the device once it has been silent for kRestAfter. It sleeps
  // until then, or, while the device is closed or a motor runs, until told of a change.
  void Rest() {
    std::unique_lock lock(mu_);
    while (!quit_) {
      Nanos until = kForever;
      if (device_ != 0 && !motor_) {
        const Nanos now = clock_.Now();
        until = quietFrom_ + kRestAfter;
        if (now >= until) {
          sdl_.LockAudioDevice(device_);
          const bool idle = synth_.Idle();
          sdl_.UnlockAudioDevice(device_);
          if (idle) {
            CloseDevice();
          } else {
            quietFrom_ = now;  // still fading out: look again later
          }
          continue;
        }
      }
      lock.unlock();
      clock_.WaitUntil(until, wakePipe_[0]);
      char drained[64];
      while (read(wakePipe_[0], drained, sizeof drained) > 0) {
      }
      lock.lock();
    }
  }

  // With the device locked. The synthesis went quiet at exactly silence, so it goes on from
  // there without a click.
  void Wake() {
    if (device_ == 0 || !paused_ || synth_.Idle()) return;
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

  SystemClock& clock_;
  SdlAudio sdl_;
  std::string& failure_;
  std::mutex mu_;
  int wakePipe_[2] = {-1, -1};  // the closing thread's
  std::thread rester_;
  SDL_AudioDeviceID device_ = 0;  // 0 while closed
  SpeakerSynth synth_;
  int latency_ = 0;
  bool paused_ = true;  // guarded by the device's lock
  bool motor_ = false;
  bool broken_ = false;
  bool everOpened_ = false;
  bool quit_ = false;
  Nanos quietFrom_ = 0;  // when the last sound asked for ends
};

}  // namespace

std::unique_ptr<Speaker> OpenSdlSpeaker(SystemClock& clock, std::string& failure) {
  SdlAudio sdl;
  failure = sdl.Load();
  if (!failure.empty()) {
    failure = "kurs dzialal bez dzwieku: " + failure;
    return nullptr;
  }
  // The terminal frontend handles the signals; SDL must not take them.
  sdl.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  sdl.SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "KAVELO");
  AllSignalsBlocked blocked;  // the closing thread, too, leaves every signal to the program
  auto speaker = std::make_unique<SdlSpeaker>(clock, sdl, failure);
  if (!speaker->Start()) return nullptr;
  return speaker;
}

}  // namespace kavelo
