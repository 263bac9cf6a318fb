// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The music-string language over any text, on the virtual clock: a bad string is an
// illegal function call, and whatever is played reaches the speaker in order.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/clock.h"
#include "console/frontends/headless.h"
#include "console/run_time_error.h"
#include "console/tones.h"
#include "fuzz/fuzz_pc.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  kavelo::VirtualClock clock;
  kavelo::RecordingSpeaker speaker;
  kavelo::Sound sound(
      clock, speaker, [&](kavelo::Nanos t) { clock.SleepUntil(t); }, [] { return false; });
  try {
    sound.PlayMusic(text);
  } catch (const kavelo::RunTimeError& e) {
    if (e.code() != kavelo::kIllegalFunctionCall) kavelo::fuzz::Fail("music error", e.Line());
  }
  kavelo::Nanos last = 0;
  for (const auto& e : speaker.entries) {
    if (e.start < last) kavelo::fuzz::Fail("tones out of order");
    if (e.units <= 0) kavelo::fuzz::Fail("a tone without length");
    last = e.start;
  }
  return 0;
}
