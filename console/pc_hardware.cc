// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/pc_hardware.h"

namespace kavelo {

void PcHardware::OutPort(std::uint16_t port, std::uint8_t value) {
  if (port != kDiskettePort) return;
  const bool a = MotorA(), b = MotorB();
  dor_ = value;
  if ((a != MotorA() || b != MotorB()) && onMotors) onMotors(MotorA(), MotorB());
}

}  // namespace kavelo
