// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/frontends/headless.h"

#include <algorithm>

#include "console/keys.h"

namespace kavelo {

namespace {
constexpr std::size_t kMaxFrames = 4000;
}

void HeadlessFrontend::Type(std::string_view chars) {
  for (const char c : chars) script_.push_back(Step{std::string(1, c)});
}

void HeadlessFrontend::Key(const std::string& key) {
  script_.push_back(Step{key});
}

void HeadlessFrontend::Extended(int scan) {
  Key(ExtendedKey(scan));
}

// A break is noticed at any wait, as the keyboard interrupt would.
void HeadlessFrontend::Break() {
  script_.push_back(Step{{}, true, true});
}

void HeadlessFrontend::KeyAt(Nanos at, const std::string& key) {
  script_.push_back(Step{key, false, false, at});
}

void HeadlessFrontend::TypeAhead(std::string_view chars) {
  for (const char c : chars) KeyAhead(std::string(1, c));
}

void HeadlessFrontend::KeyAhead(const std::string& key) {
  script_.push_back(Step{key, false, true});
}

void HeadlessFrontend::DropWaitingKeys() {
  const bool any = !script_.empty();
  while (!script_.empty() && (script_.front().ahead ||
                              (script_.front().at >= 0 && script_.front().at <= clock_.Now()))) {
    script_.pop_front();
  }
  if (any && script_.empty()) scriptEndTime_ = clock_.Now();
}

void HeadlessFrontend::Present(const Screen& screen) {
  ++presents_;
  if (!frames_.empty() && frames_.back() == screen) return;
  if (frames_.size() >= kMaxFrames)
    frames_.erase(frames_.begin(), frames_.begin() + kMaxFrames / 4);
  frames_.push_back(screen);
  last_ = screen;
}

bool HeadlessFrontend::Deliver(KeyInput& keys) {
  Step s = std::move(script_.front());
  script_.pop_front();
  if (s.isBreak) {
    keys.PressBreak();
  } else if (s.at >= 0) {
    keys.PushKeyArrived(s.key, s.at);
  } else {
    keys.PushKey(s.key);
  }
  if (script_.empty()) scriptEndTime_ = clock_.Now();
  return true;
}

void HeadlessFrontend::DeliverAhead(KeyInput& keys) {
  while (!script_.empty() && script_.front().ahead) {
    if (!script_.front().isBreak && !keys.HasRoom()) {
      // The buffer is full: the keys wait, all but a Ctrl-Break behind them.
      const auto brk = std::find_if(script_.begin(), script_.end(),
                                    [](const Step& s) { return !s.ahead || s.isBreak; });
      if (brk != script_.end() && brk->isBreak && brk->ahead) {
        script_.erase(brk);
        keys.PressBreak();
        if (script_.empty()) scriptEndTime_ = clock_.Now();
      }
      return;
    }
    Deliver(keys);
  }
}

// A sleep: only keys typed ahead, and timed keys whose time has come, arrive meanwhile.
void HeadlessFrontend::WaitWhileSleeping(KeyInput& keys, Nanos deadline) {
  if (!script_.empty() && script_.front().ahead) {
    const std::size_t before = script_.size();
    DeliverAhead(keys);
    // A full buffer that the program does not read while it sleeps: the keys wait.
    if (script_.size() == before) clock_.SleepUntil(deadline);
    return;
  }
  if (!script_.empty() && script_.front().at >= 0) {
    const Nanos at = script_.front().at;
    if (at < deadline && at > clock_.Now()) clock_.SleepUntil(at);
    if (at <= clock_.Now()) {
      // The key has come; with the buffer full it waits for room.
      if (keys.HasRoom()) {
        Deliver(keys);
      } else {
        clock_.SleepUntil(deadline);
      }
      return;
    }
  }
  // A program that only sleeps once the script is used up (a game whose key reading is
  // broken) is stopped too, rather than running for ever.
  if (script_.empty() && scriptEndTime_ >= 0 && clock_.Now() - scriptEndTime_ > runOnLimit_) {
    throw ScriptEnded();
  }
  clock_.SleepUntil(deadline);
}

// An empty key poll: the next scripted key is typed now.
void HeadlessFrontend::WaitAfterEmptyPoll(KeyInput& keys, Nanos deadline) {
  if (script_.empty()) {
    if (scriptEndTime_ < 0) scriptEndTime_ = clock_.Now();
    if (deadline == kForever || clock_.Now() - scriptEndTime_ > runOnLimit_) throw ScriptEnded();
    clock_.SleepUntil(deadline);
    return;
  }
  if (script_.front().ahead) {
    DeliverAhead(keys);
    return;
  }
  const Nanos at = script_.front().at;
  if (at > clock_.Now()) {
    // An idle program has nothing to do until the key comes: its clock jumps there.
    if (deadline == kForever || at <= deadline) {
      clock_.SleepUntil(at);
      Deliver(keys);
    } else {
      clock_.SleepUntil(deadline);
    }
    return;
  }
  Deliver(keys);
}

}  // namespace kavelo
