// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The PC's screen and keyboard on a web page: the grid drawn by the pixel screen onto the
// page's canvas, keys taken from the page as the PC reports them, the drive lamps beside it.
#pragma once

#include "console/frontend.h"
#include "console/frontends/web/web_clock.h"
#include "console/pixels/pixel_screen.h"

namespace kavelo {

class WebFrontend final : public Frontend {
 public:
  explicit WebFrontend(WebClock& clock) : clock_(clock) {}

  void Present(const Screen& screen) override;
  void WaitWhileSleeping(KeyInput& keys, Nanos deadline) override;
  void MotorsChanged(bool driveA, bool driveB) override;
  void DropWaitingKeys() override;

 private:
  // Hands on Ctrl-Break and as many waiting keys as the buffer takes (the rest wait on the
  // page, so none is lost); true when any.
  bool Deliver(KeyInput& keys);
  void Draw();

  WebClock& clock_;
  pixels::PixelScreen pixels_;
  Screen model_{};
  bool blinks_ = false;
  pixels::BlinkPhase phase_{};
};

}  // namespace kavelo
