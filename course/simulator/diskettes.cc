// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Implements diskettes.h (directory lines, name patterns, used space) and simulator.h's
// LoadSimulatorData.
#include "course/simulator/diskettes.h"

#include <cmath>

#include "course/shell/key_input.h"
#include "course/shell/lesson_files.h"
#include "course/shell/number_reading.h"
#include "course/simulator/simulator.h"

namespace kavelo {

namespace {

// Position p (from 1) of a text; past its end a blank, as the fill of a short line.
char At(std::string_view s, int p) {
  return p >= 1 && p <= static_cast<int>(s.size()) ? s[p - 1] : ' ';
}

// The first position from `p` on where `ch` stands, or 0.
int Find(std::string_view s, char ch, int p) {
  const auto i = s.find(ch, static_cast<std::size_t>(p - 1));
  return i == std::string_view::npos ? 0 : static_cast<int>(i) + 1;
}

bool PartMatches(std::string_view pattern, std::string_view line, int p, int last) {
  for (;;) {
    while (p <= last && At(pattern, p) == '?') ++p;
    if (p > last) return true;
    if (At(pattern, p) == '*') return true;
    // The literal run ends before the next wildcard of either kind, so that whatever
    // follows a "*" is never compared.
    int q = last;
    for (char wild : {'?', '*'}) {
      const int w = Find(pattern, wild, p);
      if (w != 0 && w - 1 <= last && w - 1 < q) q = w - 1;
    }
    for (int i = p; i <= q; ++i) {
      if (At(pattern, i) != At(line, i)) return false;
    }
    if (q >= last) return true;
    p = q + 1;
  }
}

}  // namespace

float DirectoryLineSize(std::string_view line) {
  if (line.size() <= 12) return 0;
  return ReadNumber(line.substr(12, 12));
}

std::string BuildNamePattern(std::string_view text, std::string_view fill) {
  // A text without a dot counts as a name alone.
  const auto dot = text.find('.');
  std::string name(text.substr(0, dot));
  std::string ext(dot == std::string_view::npos ? std::string_view{} : text.substr(dot + 1));
  name = (name + std::string(fill)).substr(0, 9);
  ext = (ext + "   ").substr(0, 3);
  return name + ext;
}

bool NameMatches(std::string_view pattern, std::string_view line) {
  return PartMatches(pattern, line, 1, 8) && PartMatches(pattern, line, 10, 12);
}

void MakeNamePattern(Tutor& t, std::string_view text) {
  t.st.sim.NamePattern = BuildNamePattern(text, t.st.sim.SimTexts[11]);
}

void MatchEntry(Tutor& t, int drive, int slot) {
  const std::string& line = t.st.sim.Disks[drive][slot - 1];
  t.st.sim.MatchedEntry = NameMatches(t.st.sim.NamePattern, line) ? line : std::string();
}

void MeasureDisk(Tutor& t, int drive) {
  auto& sim = t.st.sim;
  sim.FileCount = 0;
  sim.UsedBytes = 0;
  for (const std::string& line : sim.Disks[drive]) {
    if (line.empty()) continue;
    const float s = DirectoryLineSize(line);
    float units = std::floor(s / 512) * 512;
    if (s > units) units += 512;
    sim.UsedBytes += units;
    ++sim.FileCount;
  }
}

void LoadSimulatorData(Tutor& t) {
  auto& sim = t.st.sim;
  FlushKeys(t);
  SetFileFromIndex(t, entry::kSimulatorData);
  OpenLessonFile(t);
  auto next = [&t]() -> const std::string& {
    ReadLessonLine(t);
    return t.st.TextLine;
  };
  for (int i = 0; i < kExplanationLineCount; ++i) t.st.LineStore[kExplanationStore + i] = next();
  for (auto& m : sim.SimMessages) m = next();
  for (auto& k : sim.SimKeywords) k = next();
  for (int k = 0; k < kInitialDirectoryLines; ++k) {
    sim.Disks[0][k] = next();
    sim.Disks[1][k] = sim.Disks[0][k];
  }
  for (auto& s : sim.SimTexts) s = next();
  CloseLessonFile(t);
  sim.SystemBytes = {kHiddenSystemBytes, kHiddenSystemBytes};
  sim.DiskCapacity = kDiskCapacity;
  sim.SystemEntryLine = sim.Disks[0][0];
  sim.CurrentDriveLetter = "A";
  sim.CurrentDrive = 0;
  t.st.RightMargin = 40;
  sim.PromptRow = 1;
}

}  // namespace kavelo
