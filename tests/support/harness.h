// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// A PC for the tests: virtual clock, headless frontend, recording speaker and a scratch
// folder of its own that stands for the current directory.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "console/clock.h"
#include "console/frontends/headless.h"
#include "console/pc.h"
#include "console/run_time_error.h"
#include "console/screen.h"

namespace kavelo::testing {

// The code of the run-time error that `f` ends with; 0 when it ends normally.
inline int ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const RunTimeError& e) {
    return e.code();
  }
  return 0;
}

// A course file's bytes as the converter writes them: each line ended by CR LF, then a Ctrl-Z.
inline std::string DiskFile(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) (s += l) += "\r\n";
  return s + '\x1a';
}

class ScratchDir {
 public:
  ScratchDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "kavelo-XXXXXX").string();
    if (mkdtemp(tmpl.data()) != nullptr) path_ = tmpl;  // else empty: no folder
  }
  ~ScratchDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::string& path() const { return path_; }
  // Writes the bytes as they are (no line-end translation).
  void Write(const std::string& name, std::string_view bytes) const {
    std::ofstream(std::filesystem::path(path_) / name, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  // Writes the lines as DiskFile does.
  void WriteLines(const std::string& name, std::initializer_list<std::string_view> lines) const {
    Write(name, DiskFile({lines.begin(), lines.end()}));
  }

 private:
  std::string path_;
};

// The file's bytes as they are.
inline std::string FileBytes(const ScratchDir& dir, const std::string& name) {
  std::ifstream in(std::filesystem::path(dir.path()) / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The text of a presented screen's row, cells from..to, codes as bytes.
inline std::string ScreenRow(const Screen& s, int row, int from = 1, int to = kCols) {
  std::string r;
  for (int c = from; c <= to; ++c) r += static_cast<char>(s.at(row, c).ch);
  return r;
}

struct TestPc {
  explicit TestPc(std::string directory = ".")
      : frontend(clock), pc(clock, frontend, speaker, std::move(directory)) {}
  VirtualClock clock;
  HeadlessFrontend frontend;
  RecordingSpeaker speaker;
  Pc pc;
  TextConsole& con() { return pc.console; }
  // The text of a row's cells from..to, codes as bytes.
  std::string Row(int row, int from = 1, int to = 80) const {
    std::string s;
    for (int c = from; c <= to; ++c) s += static_cast<char>(pc.console.CharAt(row, c));
    return s;
  }
};

}  // namespace kavelo::testing
