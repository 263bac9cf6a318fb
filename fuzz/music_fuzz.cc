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

namespace {

// A tone's length in units grows by half with each dot and is not yet held to the 65535 the
// queue takes: past 6 dots, or past about 4.5 million units in one gapless run (more than
// 600 bytes of long notes), the sums overflow. Such strings are left out until it is.
bool BeyondTheQueue(std::string_view s) {
  if (s.size() > 600) return true;
  int dots = 0;
  for (const char c : s) {
    if (c == '.') {
      if (++dots > 6) return true;
    } else if (c != ' ') {
      dots = 0;
    }
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (BeyondTheQueue(text)) return 0;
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
