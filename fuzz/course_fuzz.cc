// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The intro and then the whole tutor on the virtual clock over the shipped course with one
// file replaced. The input is the file's name, a new line, the key script both programs are
// typed, a 0 byte, and the file's content. A damaged file may end a program with a run-time
// error; a crash, a fault of memory or a program that runs on without reading its keys is
// a finding.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "console/ascii.h"
#include "console/run_time_error.h"
#include "course/activities.h"
#include "course/shell/tutor.h"
#include "fuzz/fuzz_pc.h"
#include "intro/intro.h"
#include "tests/support/shipped_course.h"

namespace {

using kavelo::testing::ScratchDir;

struct Course {
  Course() {
    kavelo::testing::CopyShippedCourse(copy);
    for (const auto& e : std::filesystem::directory_iterator(copy.path())) {
      names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    copy.WriteLines(kavelo::kTutorProgramFile, {"the tutor"});  // for the intro's hand-over
  }
  // The file named (without regard to case), else one picked by the name's bytes.
  const std::string& Pick(std::string_view name) const {
    std::size_t h = 0;
    for (const std::string& n : names) {
      if (kavelo::AsciiUpper(n) == kavelo::AsciiUpper(name)) return n;
    }
    for (const char c : name) h = h * 31 + static_cast<unsigned char>(c);
    return names[h % names.size()];
  }
  ScratchDir copy;
  std::vector<std::string> names;
};

// Keys as a quick typist types them.
constexpr kavelo::Nanos kKeySpacing = 150 * kavelo::kMillisecond;
constexpr std::size_t kMaxKeys = 4000;

class NoStart final : public kavelo::ProgramStarter {
 public:
  void ReplaceProgram(const std::string&, const std::vector<std::string>&) override {}
};

void RunIntro(const std::string& dir, std::string_view keys) {
  kavelo::fuzz::FuzzPc p(dir);
  NoStart starter;
  kavelo::Intro in(p.pc, starter);
  kavelo::fuzz::TypeScript(p.frontend, keys, kKeySpacing);
  try {
    // As the program ends: a run-time error is written on the screen.
    p.pc.Run([&] { kavelo::RunIntro(in); });
  } catch (const kavelo::IntroHandedOver&) {
  } catch (const kavelo::ScriptEnded&) {
  } catch (const kavelo::fuzz::VirtualHang&) {
    kavelo::fuzz::Fail("the intro runs on without reading its keys");
  }
}

void RunTutor(const std::string& dir, std::string_view keys) {
  kavelo::fuzz::FuzzPc p(dir);
  kavelo::Tutor t(p.pc, kavelo::CourseActivities());
  kavelo::fuzz::TypeScript(p.frontend, keys, kKeySpacing);
  try {
    p.pc.Run([&] { kavelo::RunTutor(t); });
  } catch (const kavelo::ScriptEnded&) {
  } catch (const kavelo::fuzz::VirtualHang&) {
    kavelo::fuzz::Fail("the tutor runs on without reading its keys");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Course course;
  const std::string_view in(reinterpret_cast<const char*>(data), size);
  const std::size_t nl = in.find('\n');
  if (nl == std::string_view::npos) return 0;
  const std::size_t end = in.find('\0', nl + 1);
  // At most ten minutes of keys, so that one run stays short.
  const std::string_view keys =
      in.substr(nl + 1, std::min(end == std::string_view::npos ? end : end - nl - 1, kMaxKeys));
  const std::string_view content = end == std::string_view::npos ? "" : in.substr(end + 1);
  const std::string& name = course.Pick(in.substr(0, nl));
  const std::string original = kavelo::testing::FileBytes(course.copy, name);
  course.copy.Write(name, content);
  RunIntro(course.copy.path(), keys);
  RunTutor(course.copy.path(), keys);
  course.copy.Write(name, original);
  return 0;
}
