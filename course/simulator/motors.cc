// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Implements simulator.h's drive routines: MotorsOff, SpinDrive, WaitKeyMotorsOff.
#include "course/shell/frames.h"
#include "course/shell/key_input.h"
#include "course/simulator/simulator.h"

// The real drives run while a simulated one is used, through the diskette controller's
// digital output register: bit 2 keeps the controller running, bit 3 enables DMA and the
// interrupt, bits 4 and 5 are the motors of A and B, bits 0-1 select the drive.

namespace kavelo {

namespace {

constexpr std::uint8_t kMotorA = 0x1C;
constexpr std::uint8_t kMotorB = 0x2D;
// The equipment byte's bits 6-7 hold the number of diskette drives minus one.
constexpr std::uint8_t kOneDriveLimit = 63;
constexpr int kDiskAccessDelay = 300;  // delay units per simulated access

}  // namespace

void MotorsOff(Tutor& t) {
  t.pc.hardware.OutPort(PcHardware::kDiskettePort, PcHardware::kMotorsOff);
}

void SpinDrive(Tutor& t, int drive) {
  // Without a second drive, activity on B is silent and takes no time.
  if (drive != 0 && t.pc.hardware.EquipmentByte() <= kOneDriveLimit) return;
  MotorsOff(t);
  t.pc.hardware.OutPort(PcHardware::kDiskettePort, drive == 0 ? kMotorA : kMotorB);
  t.st.DelayCount = kDiskAccessDelay;
  Delay(t);
}

void WaitKeyMotorsOff(Tutor& t) {
  MotorsOff(t);
  WaitAnyKey(t);
}

}  // namespace kavelo
