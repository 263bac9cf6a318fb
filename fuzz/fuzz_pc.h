// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// What the fuzz targets share: a PC on the virtual clock whose frontend notices a program
// that runs on in virtual time without taking keys, and key scripts made of input bytes.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/clock.h"
#include "console/frontends/headless.h"
#include "console/keys.h"
#include "console/pc.h"

namespace kavelo::fuzz {

// A program that goes this long in virtual time without taking a key is hung: every wait of
// the course that reads no keys is far shorter, and once the script is used up an idle
// program ends the run at once (a game loop soon after).
constexpr Nanos kVirtualHang = 2 * 60 * kSecond;

class VirtualHang : public std::exception {
 public:
  const char* what() const noexcept override { return "virtual hang"; }
};

class WatchedFrontend final : public Frontend {
 public:
  WatchedFrontend(VirtualClock& clock, HeadlessFrontend& inner) : clock_(clock), inner_(inner) {}
  void Present(const Screen& s) override { inner_.Present(s); }
  void WaitWhileSleeping(KeyInput& keys, Nanos deadline) override {
    Noting noting(*this, keys);
    inner_.WaitWhileSleeping(noting, deadline);
  }
  void WaitAfterEmptyPoll(KeyInput& keys, Nanos deadline) override {
    Noting noting(*this, keys);
    inner_.WaitAfterEmptyPoll(noting, deadline);
  }
  bool Monochrome() const override { return inner_.Monochrome(); }
  void MotorsChanged(bool a, bool b) override { inner_.MotorsChanged(a, b); }
  void Release() override { inner_.Release(); }
  void DropWaitingKeys() override { inner_.DropWaitingKeys(); }

 private:
  // Passes the keys on and notes when the last one was taken.
  class Noting final : public KeyInput {
   public:
    Noting(WatchedFrontend& w, KeyInput& to) : w_(w), to_(to) {
      if (w_.clock_.Now() - w_.lastKey_ > kVirtualHang) throw VirtualHang();
    }
    void PushKey(const std::string& key) override {
      w_.lastKey_ = w_.clock_.Now();
      to_.PushKey(key);
    }
    void PushKeyArrived(const std::string& key, Nanos arrived) override {
      w_.lastKey_ = w_.clock_.Now();
      to_.PushKeyArrived(key, arrived);
    }
    bool HasRoom() const override { return to_.HasRoom(); }
    void PressBreak() override {
      w_.lastKey_ = w_.clock_.Now();
      to_.PressBreak();
    }

   private:
    WatchedFrontend& w_;
    KeyInput& to_;
  };

  VirtualClock& clock_;
  HeadlessFrontend& inner_;
  Nanos lastKey_ = 0;
};

struct FuzzPc {
  explicit FuzzPc(std::string directory)
      : frontend(clock),
        watched(clock, frontend),
        pc(clock, watched, speaker, std::move(directory)) {
    // A game loop still running after the script ends stops soon.
    frontend.SetRunOnLimit(10 * kSecond);
  }
  VirtualClock clock;
  HeadlessFrontend frontend;
  WatchedFrontend watched;
  RecordingSpeaker speaker;
  Pc pc;
};

// The keys of a script byte: Ctrl-C is Ctrl-Break, bytes from 0x80 the extended keys the
// course listens to, the rest the character itself. With a `spacing` the keys come that far
// apart in virtual time, as typed; without, each as soon as the program reads.
inline void TypeScript(HeadlessFrontend& f, std::string_view bytes, Nanos spacing = 0) {
  static constexpr int kExtended[] = {
      kScanF1,   kScanF2,   kScanF3,  kScanF4,   kScanF5,   kScanF6,    kScanF7,   kScanF8,
      kScanF9,   kScanF10,  kScanUp,  kScanDown, kScanLeft, kScanRight, kScanHome, kScanEnd,
      kScanPgUp, kScanPgDn, kScanIns, kScanDel,  kScanAltR, kScanAltS};
  Nanos at = 0;
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    at += spacing;
    if (b == 3) {
      f.Break();
      continue;
    }
    const std::string key =
        b >= 0x80 ? ExtendedKey(kExtended[(b - 0x80) % std::size(kExtended)]) : std::string(1, c);
    if (spacing > 0) {
      f.KeyAt(at, key);
    } else {
      f.Key(key);
    }
  }
}

// A finding: the message, then abort so that libFuzzer keeps the input.
[[noreturn]] inline void Fail(const char* what, const std::string& detail = {}) {
  std::fprintf(stderr, "FUZZ FAILURE: %s %s\n", what, detail.c_str());
  std::abort();
}

}  // namespace kavelo::fuzz
