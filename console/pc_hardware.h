// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The two pieces of hardware the programs touch directly: the BIOS equipment byte and the
// diskette controller's digital output register (port 3F2).
#pragma once

#include <cstdint>
#include <functional>

namespace kavelo {

class PcHardware {
 public:
  static constexpr std::uint8_t kEquipmentColour = 0x61;  // two drives, 80x25 colour
  static constexpr std::uint8_t kEquipmentMono = 0x71;    // two drives, monochrome adapter
  static constexpr std::uint16_t kDiskettePort = 0x3F2;
  // The register with both motors off: controller running, DMA and interrupt enabled.
  static constexpr std::uint8_t kMotorsOff = 0x0C;

  // The byte at 0040:0010.
  std::uint8_t EquipmentByte() const { return equipment_; }
  void SetEquipmentByte(std::uint8_t b) { equipment_ = b; }

  // A write to an I/O port; only the diskette controller's register does anything.
  void OutPort(std::uint16_t port, std::uint8_t value);
  bool MotorA() const { return (dor_ & 0x10) != 0; }
  bool MotorB() const { return (dor_ & 0x20) != 0; }
  std::uint8_t DigitalOutputRegister() const { return dor_; }

  // Told whenever a motor starts or stops.
  std::function<void(bool driveA, bool driveB)> onMotors;

 private:
  std::uint8_t equipment_ = kEquipmentColour;
  std::uint8_t dor_ = kMotorsOff;
};

}  // namespace kavelo
