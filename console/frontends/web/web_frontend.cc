// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/frontends/web/web_frontend.h"

#include <emscripten.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "console/cp437.h"
#include "console/frontends/web/web_page.h"

namespace kavelo {

namespace {

// The screen last presented, for the page's test hook.
const Screen* gShown = nullptr;

}  // namespace

void WebFrontend::Draw() {
  const pixels::PixelRect r = pixels_.Render(model_, phase_);
  if (!r.Empty()) web::PutImage(pixels_.Rgba(), r.x, r.y, r.w, r.h);
}

void WebFrontend::Present(const Screen& screen) {
  // The text twin follows the text only: a screen presented again unchanged, or a change of
  // colour, says nothing new to a screen reader.
  bool textChanged = false;
  for (std::size_t i = 0; i < screen.cells.size() && !textChanged; ++i)
    textChanged = screen.cells[i].ch != model_.cells[i].ch;
  model_ = screen;
  gShown = &model_;
  blinks_ = pixels::ShowsBlink(model_);
  phase_ = pixels::PhaseAt(clock_.Now());
  Draw();
  if (textChanged) web::ScreenChanged();
}

void WebFrontend::DropWaitingKeys() {
  web::DropKeys();
}

void WebFrontend::MotorsChanged(bool driveA, bool driveB) {
  web::ShowLamps(driveA, driveB);
}

bool WebFrontend::Deliver(KeyInput& keys) {
  bool any = false;
  if (web::TakeBreak()) {
    keys.PressBreak();
    any = true;
  }
  while (keys.HasRoom()) {
    const std::string key = web::TakeKey();
    if (key.empty()) break;
    keys.PushKey(key);
    any = true;
  }
  return any;
}

void WebFrontend::WaitWhileSleeping(KeyInput& keys, Nanos deadline) {
  for (;;) {
    if (Deliver(keys)) return;
    const Nanos now = clock_.Now();
    Nanos wake = deadline;
    if (blinks_) {
      const pixels::BlinkPhase phase = pixels::PhaseAt(now);
      if (phase != phase_) {
        phase_ = phase;
        Draw();
        if (deadline == kForever) return;
      }
      wake = std::min(wake, pixels::NextPhaseChange(now));
    }
    if (deadline != kForever && now >= deadline) return;
    clock_.WaitUntil(wake);
  }
}

}  // namespace kavelo

// The page's read-only test hook: the grid's text (25 lines in UTF-8) and its attributes.
extern "C" EMSCRIPTEN_KEEPALIVE const char* kavelo_screen_text() {
  static std::string text;
  text.clear();
  if (kavelo::gShown == nullptr) return text.c_str();
  for (int r = 1; r <= kavelo::kRows; ++r) {
    for (int c = 1; c <= kavelo::kCols; ++c)
      text += kavelo::cp437::Utf8(kavelo::cp437::ToUnicode(kavelo::gShown->at(r, c).ch));
    if (r < kavelo::kRows) text += '\n';
  }
  return text.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const unsigned char* kavelo_screen_attrs() {
  static unsigned char attrs[kavelo::kRows * kavelo::kCols];
  for (int i = 0; i < kavelo::kRows * kavelo::kCols; ++i)
    attrs[i] = kavelo::gShown != nullptr ? kavelo::gShown->cells[i].attr : 0;
  return attrs;
}

extern "C" EMSCRIPTEN_KEEPALIVE int kavelo_screen_cursor() {
  if (kavelo::gShown == nullptr) return 0;
  return kavelo::gShown->cursorVisible ? kavelo::gShown->cursorRow * 100 + kavelo::gShown->cursorCol
                                       : 0;
}
