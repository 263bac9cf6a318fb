// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/tones.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "console/ascii.h"
#include "console/run_time_error.h"

namespace kavelo {

ToneQueue::ToneQueue(Clock& clock, Speaker& speaker, std::function<void(Nanos)> sleepUntil,
                     std::function<bool()> breakPressed)
    : clock_(clock),
      speaker_(speaker),
      sleepUntil_(std::move(sleepUntil)),
      breakPressed_(std::move(breakPressed)) {}

void ToneQueue::Drop() {
  const Nanos now = clock_.Now();
  while (!entries_.empty() && entries_.front().end <= now) entries_.pop_front();
}

int ToneQueue::Waiting() {
  Drop();
  const Nanos now = clock_.Now();
  int n = 0;
  for (const auto& e : entries_) n += e.start > now ? 1 : 0;
  return n;
}

bool ToneQueue::Busy() {
  Drop();
  return !entries_.empty();
}

Nanos ToneQueue::EndTime() {
  Drop();
  return entries_.empty() ? clock_.Now() : entries_.back().end;
}

// Only a call that really waits is ended by Ctrl-Break; one that returns at once leaves the
// break to the next key read.
void ToneQueue::WaitUntil(Nanos t) {
  if (clock_.Now() >= t) return;
  while (clock_.Now() < t) {
    if (breakPressed_()) throw RunTimeError(kBreak);
    sleepUntil_(t);
  }
  if (breakPressed_()) throw RunTimeError(kBreak);
}

void ToneQueue::Queue(int frequency, int units, bool background) {
  units = std::clamp(units, 1, kMaxUnits);
  if (!background) {
    // Foreground: the new entry starts when everything queued has sounded.
    WaitUntil(EndTime());
  } else {
    large_ = true;
    for (;;) {
      Drop();
      if (Waiting() < kBackgroundCapacity) break;
      // Room comes when the oldest waiting entry starts.
      const Nanos now = clock_.Now();
      for (const auto& e : entries_) {
        if (e.start > now) {
          WaitUntil(e.start);
          break;
        }
      }
    }
  }
  Drop();
  const Nanos now = clock_.Now();
  Entry e{};
  if (inRun_ && runEnd_ >= now) {
    // Joins the one before without a gap; timed from the start of the run so that rounding
    // does not add up over a long tune.
    e.start = runEnd_;
    runUnits_ += units;
    e.end = runStart_ + UnitsToNanos(runUnits_);
  } else {
    e.start = now;
    runStart_ = now;
    runUnits_ = units;
    e.end = now + UnitsToNanos(units);
  }
  inRun_ = true;
  runEnd_ = e.end;
  entries_.push_back(e);
  speaker_.Schedule(ToneEntry{e.start, frequency, units});
}

void ToneQueue::SoundOff() {
  entries_.clear();
  large_ = false;
  inRun_ = false;
  speaker_.Silence(clock_.Now());
}

Sound::Sound(Clock& clock, Speaker& speaker, std::function<void(Nanos)> sleepUntil,
             std::function<bool()> breakPressed)
    : queue_(clock, speaker, std::move(sleepUntil), std::move(breakPressed)) {}

void Sound::Tone(int frequency, double ticks) {
  if (frequency < 37 || frequency > 32767 || !(ticks >= 0) || ticks >= 65536) {
    throw RunTimeError(kIllegalFunctionCall);
  }
  const double u = std::floor(static_cast<float>(ticks) * 32.0f + 0.5);
  const int units = u > 65535 ? 65535 : static_cast<int>(u);
  if (units == 0) {
    SoundOff();
    return;
  }
  queue_.Queue(frequency, units, music_.background);
}

void Sound::Beep() {
  queue_.Queue(800, 128, music_.background);
}

void Sound::SoundOff() {
  queue_.SoundOff();
}

namespace {

constexpr std::array<int, 12> kOctave6 = {4186, 4435, 4699, 4978, 5274, 5588,
                                          5920, 6272, 6645, 7040, 7459, 7902};

int NoteFrequency(int semitone, int octave) {
  const int div = 1 << (6 - octave);
  return (kOctave6[semitone] + div / 2) / div;  // nearest, halves up
}

class MusicParser {
 public:
  MusicParser(std::string_view text, MusicState& m, ToneQueue& q) : text_(text), m_(m), q_(q) {}

  void Run() {
    for (;;) {
      SkipBlanks();
      if (pos_ >= text_.size()) return;
      const char c = AsciiUpper(text_[pos_++]);
      switch (c) {
        case 'A':
        case 'B':
        case 'C':
        case 'D':
        case 'E':
        case 'F':
        case 'G':
          Note(c);
          break;
        case 'N': {
          const int n = Number(0, 84);
          if (n == 0) {
            Sounds(0, m_.length);
          } else {
            Sounds(NoteFrequency((n - 1) % 12, (n - 1) / 12), m_.length);
          }
          break;
        }
        case 'O':
          m_.octave = Number(0, 6);
          break;
        case 'L':
          m_.length = Number(1, 64);
          break;
        case 'T':
          m_.tempo = Number(32, 255);
          break;
        case 'P': {
          const int n = Number(0, 64);
          if (n == 0) {
            Dots();  // P0 does nothing, dots included
          } else {
            Sounds(0, n);
          }
          break;
        }
        case 'M': {
          SkipBlanks();
          if (pos_ >= text_.size()) Fail();
          switch (AsciiUpper(text_[pos_++])) {
            case 'F':
              m_.background = false;
              break;
            case 'B':
              m_.background = true;
              break;
            case 'N':
              m_.articulation = MusicState::Articulation::kNormal;
              break;
            case 'L':
              m_.articulation = MusicState::Articulation::kLegato;
              break;
            case 'S':
              m_.articulation = MusicState::Articulation::kStaccato;
              break;
            default:
              Fail();
          }
          break;
        }
        default:
          Fail();
      }
    }
  }

 private:
  [[noreturn]] static void Fail() { throw RunTimeError(kIllegalFunctionCall); }

  void SkipBlanks() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == ';')) ++pos_;
  }
  bool AtDigit() {
    SkipBlanks();
    return pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]));
  }
  int Digits() {
    int v = 0, n = 0;
    while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
      if (++n > 5) Fail();
      v = v * 10 + (text_[pos_++] - '0');
    }
    return v;
  }
  int Number(int lo, int hi) {
    if (!AtDigit()) Fail();
    const int v = Digits();
    if (v < lo || v > hi) Fail();
    return v;
  }
  int Dots() {
    int dots = 0;
    for (;;) {
      SkipBlanks();
      if (pos_ < text_.size() && text_[pos_] == '.') {
        ++pos_;
        ++dots;
      } else {
        return dots;
      }
    }
  }

  void Note(char letter) {
    static constexpr int kBase[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    int semi = kBase[letter - 'A'];
    if (pos_ < text_.size() && (text_[pos_] == '#' || text_[pos_] == '+')) {
      if (letter == 'B' || letter == 'E') Fail();
      ++pos_;
      ++semi;
    } else if (pos_ < text_.size() && text_[pos_] == '-') {
      if (letter == 'C' || letter == 'F') Fail();
      ++pos_;
      --semi;
    }
    int length = m_.length;
    if (AtDigit()) {
      const int n = Digits();
      if (n > 64) Fail();
      if (n > 0) length = n;
    }
    Sounds(NoteFrequency(semi, m_.octave), length);
  }

  // A note (frequency > 0) or a rest of `length`, with the dots that follow it.
  void Sounds(int frequency, int length) {
    int d = 139776 / (m_.tempo * length);
    // A duration is held to what the queue takes, however many dots follow.
    for (int dots = Dots(); dots > 0; --dots) d = std::min(d * 3 / 2, ToneQueue::kMaxUnits);
    if (d == 0) return;
    if (frequency == 0 || m_.articulation == MusicState::Articulation::kLegato) {
      q_.Queue(frequency, d, m_.background);
      return;
    }
    const bool staccato = m_.articulation == MusicState::Articulation::kStaccato;
    const int on = std::max(1, staccato ? 3 * d / 4 : 7 * d / 8);
    const int off = staccato ? d / 4 : d / 8;
    q_.Queue(frequency, on, m_.background);
    if (off > 0) q_.Queue(0, off, m_.background);
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  MusicState& m_;
  ToneQueue& q_;
};

}  // namespace

void Sound::PlayMusic(std::string_view text) {
  MusicParser(text, music_, queue_).Run();
}

}  // namespace kavelo
