// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The text-file reader over any bytes: the first line of the input is the name asked for,
// the rest the content of DANE.TXT. A run-time error is a defined answer; a line longer
// than the reader allows or any fault of memory is not.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/run_time_error.h"
#include "console/text_file.h"
#include "fuzz/fuzz_pc.h"
#include "tests/support/harness.h"

namespace {

const kavelo::testing::ScratchDir& Dir() {
  static const kavelo::testing::ScratchDir dir;
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view in(reinterpret_cast<const char*>(data), size);
  const std::size_t nl = in.find('\n');
  const std::string_view name = nl == std::string_view::npos ? "DANE.TXT" : in.substr(0, nl);
  const std::string_view content = nl == std::string_view::npos ? in : in.substr(nl + 1);
  Dir().Write("DANE.TXT", content);
  kavelo::TextFile f(Dir().path());
  try {
    f.OpenTextFile(name);
    // Every line takes at least one byte or a record boundary: far fewer reads than this.
    for (std::size_t n = 0; !f.TextFileAtEnd(); ++n) {
      if (n > content.size() + 2) kavelo::fuzz::Fail("the reader does not reach the end");
      if (f.ReadTextLine().size() > kavelo::TextFile::kMaxLine) kavelo::fuzz::Fail("line too long");
    }
  } catch (const kavelo::RunTimeError&) {
  }
  return 0;
}
