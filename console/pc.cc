// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/pc.h"

#include "console/run_time_error.h"

namespace kavelo {

Pc::Pc(Clock& c, Frontend& f, Speaker& s, std::string directory)
    : clock(c), frontend(f), speaker(s), console(f, s, c), file(std::move(directory)) {
  hardware.SetEquipmentByte(f.Monochrome() ? PcHardware::kEquipmentMono
                                           : PcHardware::kEquipmentColour);
  hardware.onMotors = [this](bool a, bool b) {
    frontend.MotorsChanged(a, b);
    speaker.MotorsChanged(a, b);
  };
}

int Pc::Run(const std::function<void()>& body) {
  int status = 0;
  try {
    body();
  } catch (const RunTimeError& e) {
    console.PrintLine();
    console.PrintLine(e.Line());
    status = 1;
  }
  End();
  return status;
}

void Pc::End() {
  console.PrintLine();
  file.CloseTextFile();
  console.SoundOff();
  hardware.OutPort(PcHardware::kDiskettePort, PcHardware::kMotorsOff);  // no motor left running
  console.Locate(console.CursorRow(), console.CursorCol(), 1);
  console.Present();
  frontend.Release();
}

}  // namespace kavelo
