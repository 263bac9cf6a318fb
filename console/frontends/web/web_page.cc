// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/frontends/web/web_page.h"

#include <emscripten.h>

// Each call goes to the page's object `kaveloPage` (web/page.js).
// clang-format off
EM_ASYNC_JS(int, kavelo_wait, (double ms), { return await kaveloPage.wait(ms); });
EM_JS(int, kavelo_take_key, (), { return kaveloPage.takeKey(); });
EM_JS(double, kavelo_now, (), { return kaveloPage.now(); });
EM_JS(void, kavelo_drop_keys, (), { kaveloPage.dropKeys(); });
EM_JS(void, kavelo_screen_changed, (), { kaveloPage.screenChanged(); });
EM_JS(int, kavelo_take_break, (), { return kaveloPage.takeBreak() ? 1 : 0; });
EM_JS(void, kavelo_put_image, (const void* rgba, int x, int y, int w, int h),
      { kaveloPage.putImage(rgba, x, y, w, h); });
EM_JS(void, kavelo_lamps, (int a, int b), { kaveloPage.lamps(a, b); });
EM_JS(void, kavelo_tone, (double startMs, double hz, double seconds),
      { kaveloPage.sound.tone(startMs, hz, seconds); });
EM_JS(void, kavelo_silence, (double atMs), { kaveloPage.sound.silence(atMs); });
EM_JS(void, kavelo_motor_hum, (int on), { kaveloPage.sound.motor(on); });
EM_JS(void, kavelo_key_beep, (), { kaveloPage.sound.beep(); });
EM_JS(int, kavelo_starts_muted, (), { return kaveloPage.startsMuted() ? 1 : 0; });
EM_ASYNC_JS(void, kavelo_wait_start, (), { await kaveloPage.waitForStart(); });
EM_ASYNC_JS(void, kavelo_wait_restart, (const char* fault),
            { await kaveloPage.waitForRestart(UTF8ToString(fault)); });
// clang-format on

namespace kavelo::web {

bool WaitForPage(double ms) {
  return kavelo_wait(ms) != 0;
}

double Now() {
  return kavelo_now();
}

void DropKeys() {
  kavelo_drop_keys();
}

void ScreenChanged() {
  kavelo_screen_changed();
}

std::string TakeKey() {
  const int k = kavelo_take_key();
  if (k < 0) return {};
  std::string key(1, static_cast<char>(k & 0xFF));
  if ((k >> 16) == 2) key += static_cast<char>((k >> 8) & 0xFF);
  return key;
}

bool TakeBreak() {
  return kavelo_take_break() != 0;
}

void PutImage(const std::uint8_t* rgba, int x, int y, int w, int h) {
  kavelo_put_image(rgba, x, y, w, h);
}

void ShowLamps(bool driveA, bool driveB) {
  kavelo_lamps(driveA, driveB);
}

void PlayTone(double startMs, double hz, double seconds) {
  kavelo_tone(startMs, hz, seconds);
}

void SilenceFrom(double atMs) {
  kavelo_silence(atMs);
}

void MotorHum(bool running) {
  kavelo_motor_hum(running);
}

void KeyBeep() {
  kavelo_key_beep();
}

bool StartsMuted() {
  return kavelo_starts_muted() != 0;
}

void WaitForStart() {
  kavelo_wait_start();
}

void WaitForRestart(const std::string& fault) {
  kavelo_wait_restart(fault.c_str());
}

}  // namespace kavelo::web
