// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The simulator on a headless PC over a small data file of short marker texts, so that every
// left-pane line a test expects says where it came from.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "course/shell/frames.h"
#include "course/shell/tutor.h"
#include "course/simulator/simulator.h"
#include "tests/support/harness.h"
#include "tests/support/tutor_fixture.h"

namespace kavelo::testing {

inline std::vector<std::string> FixtureSimulatorData() {
  std::vector<std::string> f;
  for (int code = 0; code < 3; ++code) {
    for (int i = 1; i <= 9; ++i) f.push_back("E" + std::to_string(code) + "." + std::to_string(i));
  }
  for (int m = 0; m < 18; ++m) f.push_back("MSG" + std::to_string(m));
  for (const char* k :
       {"FORMAT", "DIR", "COPY", "DISKCOPY", "CHKDSK", "ERASE", "DEL",  "TYPE", "REN",
        "MD",     "CD",  "RD",   "PATH",     "VER",    "CLS",   "DATE", "TIME", "\\",
        ">",      "<",   "/V",   "/A",       "/B",     "/F",    "/8"}) {
    f.push_back(k);
  }
  const std::vector<std::string> disk = {
      "COMMAND  COM     25307   3-18-87 12:00p",  //
      "FORMAT   COM     11616   3-18-87 12:00p",  //
      "DISKCOPY COM      6264   3-18-87 12:00p",  //
      "CHKDSK   COM      9850   3-18-87 12:00p",  //
      "LIST     TXT      1862  10-12-87  9:41a",  //
      "DANE     DAT       513  10-28-87  1:07p",
  };
  for (int k = 0; k < 26; ++k) f.push_back(k < static_cast<int>(disk.size()) ? disk[k] : "");
  const std::string fill(9, ' ');
  const std::vector<std::string> texts = {"FORMAT   COM",
                                          "WLOZ ",
                                          "KLAWISZ",
                                          "FORM...",
                                          "GOTOWE",
                                          "SYSTEM",
                                          fill,
                                          " CALOSC",
                                          "    14336 SYSTEMU",
                                          " WOLNE",
                                          "JESZCZE?",
                                          fill,
                                          "PAUZA",
                                          " PLIKOW",
                                          "BRAK",
                                          ".",
                                          " SKOPIOWANO",
                                          "DISKCOPY COM",
                                          "ZRODLO ",
                                          "KOPIUJE",
                                          "KONIEC",
                                          "DALEJ?",
                                          "CEL ",
                                          "NACISNIJ",
                                          "CHKDSK   COM",
                                          " UKRYTE",
                                          " W",
                                          " PLIKACH",
                                          "PAMIEC",
                                          "WOLNA",
                                          "NA PEWNO?"};
  f.insert(f.end(), texts.begin(), texts.end());
  return f;
}

inline std::vector<std::string> FixtureIntro() {
  std::vector<std::string> v;
  for (int i = 1; i <= 17; ++i) v.push_back("wstep " + std::to_string(i));
  return v;
}

// The left pane after `line` at prompt A on a fresh screen: the line, `output`, the next
// prompt.
inline std::vector<std::string> AfterCommand(const std::string& line,
                                             const std::vector<std::string>& output) {
  std::vector<std::string> pane = {"A>" + line};
  pane.insert(pane.end(), output.begin(), output.end());
  pane.push_back("A>");
  return pane;
}

class SimulatorTest : protected ScratchFolder, public TutorFixture {
 protected:
  SimulatorTest() : TutorFixture(dir.path()) {
    dir.Write("SYMUL.DAT", DiskFile(FixtureSimulatorData()));
    dir.Write("WSTEP.TXT", DiskFile(FixtureIntro()));
    t.st.LessonIndex[entry::kSimulatorData] = "SYMUL.DAT";
    t.st.LessonIndex[entry::kPracticeHeading] = "NAGLOWEK";
    t.st.LessonIndex[entry::kFooter1] = "F1";
    t.st.LessonIndex[entry::kFooter2] = "F2";
    t.st.LessonIndex[entry::kFooter3] = "F3";
    t.st.LessonIndex[entry::kSimulatorIntro] = "WSTEP.TXT";
    con().SetTextMode();
    DrawSplitScreen(t);
    LoadSimulatorData(t);
    pc.pc.hardware.onMotors = [this](bool a, bool b) { motors.push_back({pc.clock.Now(), a, b}); };
  }

  struct MotorChange {
    Nanos at;
    bool a, b;
  };
  // The motors as they ran just before `when`.
  std::pair<bool, bool> MotorsBefore(Nanos when) const {
    std::pair<bool, bool> state{false, false};
    for (const auto& m : motors) {
      if (m.at < when) state = {m.a, m.b};
    }
    return state;
  }
  int SpinsOf(bool driveA) const {
    int n = 0;
    for (const auto& m : motors) n += driveA ? m.a : m.b;
    return n;
  }

  DiskFiles& disks() { return t.st.sim.Disks; }
  std::string& slot(int drive, int n) { return t.st.sim.Disks[drive][n - 1]; }
  int FilesOn(int drive) {
    int n = 0;
    for (const auto& s : t.st.sim.Disks[drive]) n += !s.empty();
    return n;
  }

  // The split screen drawn anew, the cursor where a practice's first prompt goes.
  void FreshScreen() {
    DrawSplitScreen(t);
    t.con.Locate(2, 43);
  }

  // Types the line (and then `more` keys) at a free prompt and runs practices until the
  // script is used up and the program waits for a key.
  void Run(const std::string& line, const std::vector<std::string>& more = {}) {
    keys().Type(line + "\r");
    for (const auto& k : more) keys().Key(k);
    try {
      for (;;) RunCommandPractice(t);
    } catch (const ScriptEnded&) {
    }
  }

  // The left pane's rows from `from` on, blanks cut off at the end, up to the last
  // non-empty row.
  std::vector<std::string> Left(int from = 1) {
    std::vector<std::string> rows;
    for (int r = from; r <= 25; ++r) {
      std::string s = Row(r, 1, 39);
      for (char& c : s) {
        if (c == '\0') c = ' ';
      }
      s.erase(s.find_last_not_of(' ') + 1);
      rows.push_back(s);
    }
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    return rows;
  }
  // The right pane's row, blanks cut off.
  std::string Right(int row) {
    std::string s = Row(row, 43, 79);
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
  }
  int Beeps() { return static_cast<int>(pc.speaker.entries.size()); }
  // Files named PLIK01, PLIK02 ... in slots 1 to n.
  void FillWithFiles(int drive, int n) {
    for (int k = 1; k <= n; ++k) {
      slot(drive, k) =
          "PLIK" + std::to_string(100 + k).substr(1) + "   TXT       100   1-01-87 12:00p";
    }
  }

  std::vector<MotorChange> motors;
};

}  // namespace kavelo::testing
