// The PC's screen and keyboard on a web page: the grid drawn by the pixel screen onto the
// page's canvas, keys taken from the page as the PC reports them, the drive lamps beside it.
#pragma once

#include "console/frontend.h"
#include "console/frontends/web/web_clock.h"
#include "console/pixels/pixel_screen.h"
#include "console/text_console.h"

namespace kavelo {

class WebFrontend final : public Frontend {
 public:
  explicit WebFrontend(WebClock& clock) : clock_(clock) {}

  // The console the keys go to: keys enter its buffer only while it has room, the rest wait
  // on the page, so none is lost. Null between programs.
  void Attach(const TextConsole* console) { console_ = console; }

  void Present(const Screen& screen) override;
  void WaitWhileSleeping(KeyInput& keys, Nanos deadline) override;
  void MotorsChanged(bool driveA, bool driveB) override;

 private:
  // Hands on Ctrl-Break and as many waiting keys as the buffer takes; true when any.
  bool Deliver(KeyInput& keys);
  void Draw();

  WebClock& clock_;
  const TextConsole* console_ = nullptr;
  pixels::PixelScreen pixels_;
  Screen model_{};
  bool blinks_ = false;
  pixels::BlinkPhase phase_{};
};

}  // namespace kavelo
