// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The simulator's data file as any bytes, then the commands of every chapter typed at the
// free prompt. A damaged file may end the course with a run-time error, nothing worse.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "course/shell/lesson_index.h"
#include "course/shell/tutor.h"
#include "fuzz/simulator_fuzz.h"
#include "tests/support/shipped_course.h"

namespace {

struct Course {
  Course() {
    kavelo::testing::CopyShippedCourse(copy);
    kavelo::fuzz::FuzzPc p(copy.path());
    kavelo::Tutor t(p.pc, kavelo::CourseActivities());
    kavelo::testing::LoadIndex(t);
    dataFile = t.st.LessonIndex[kavelo::entry::kSimulatorData];
  }
  kavelo::testing::ScratchDir copy;
  std::string dataFile;
};

constexpr std::string_view kCommands =
    "DIR\rDIR /P\r\rDIR B:\rDIR FORMAT.COM\rDIR *.TXT\rB:\rA:\rDIR A:*.DAT\r"
    "COPY A:NOTATKI.TXT B:\rCOPY NOTATKI.TXT NOTATKI.BAK\rERASE B:NOTATKI.TXT\rDEL B:*.BAS\r"
    "ERASE B:*.*\rT\rFORMAT B:\r\rN\rDISKCOPY A: B:\r\rN\rCHKDSK A:\rCHKDSK B:\r"
    "TYPE NOTATKI.TXT\rCOPY *.* B:\rDIR B:/W\rERASE *.*\rT\rDIR\r";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Course course;
  course.copy.Write(course.dataFile, std::string_view(reinterpret_cast<const char*>(data), size));
  kavelo::fuzz::RunSimulator(course.copy.path(), kCommands);
  return 0;
}
