// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The opening sequence: the computer scene, the welcome pages and the hand-over to the tutor.
#pragma once

#include <array>
#include <exception>
#include <string>
#include <vector>

#include "console/pc.h"

namespace kavelo {

// The intro's one record. Every field starts at 0 or empty.
struct IntroState {
  std::array<std::string, 18> PictureLines{};  // entries 1-17; later the 8 lines of a page
  std::string FileName;
  std::string TextLine;
  int EndOfText = 0;  // kTrue once the open file has reached its end and is closed
  int LinesRead = 0;
  int PauseCount = 0;
  int WelcomePage = 0;  // 0 before the first page, then 1-4
  std::string KeyText;  // the last poll: empty, one character, or two blanks for an extended key
  int KeyCode = 0;      // the scan code of the last extended key
};

// How the hand-over starts the next program in place of this one.
class ProgramStarter {
 public:
  virtual ~ProgramStarter() = default;
  // Replaces the running process by the program file `path`, handing it `args`. Returns only
  // where the replacing is pretended (tests).
  virtual void ReplaceProgram(const std::string& path, const std::vector<std::string>& args) = 0;
};

// Thrown by HandOver when the starter returned: this program is over all the same.
class IntroHandedOver : public std::exception {
 public:
  const char* what() const noexcept override { return "intro handed over"; }
};

struct Intro {
  Intro(Pc& machine, ProgramStarter& programStarter, std::vector<std::string> options = {})
      : pc(machine), con(machine.console), starter(programStarter), args(std::move(options)) {}
  Pc& pc;
  TextConsole& con;
  ProgramStarter& starter;
  std::vector<std::string> args;  // the platform options, passed on to the tutor
  IntroState st;
};

// The program file the intro hands over to.
inline constexpr const char* kTutorProgramFile = "KAVELO.PIC";
// Row 25's request while a welcome page waits.
inline constexpr const char* kWaitPrompt = " PRZYCISNIJ JAKIS KLAWISZ  ";
// The tune that plays in the background from the end of the clicks on.
inline constexpr const char* kIntroTune =
    "T190MBL8O3GBO4DGO3AF#O1GBDO2GO1DBO3GBO4DGO3AF#O1GBDO2GO1DBO4EP8EP8EGO4DP8DP8DGO4C4DCO3BO4CO1"
    "DO2EF#O1BO2EF#O3GO4BDGO3AO4F#O1GBDO2GO1DBO3GBO4DGO3AO4F#O1GBDO2GO1DBO4E4O4DCO3BAO4D4O4CO3BAG"
    "O3ABO4CDP8F#8O2GP8O1DP8O1G4";

// The whole sequence; it ends only by the hand-over or a run-time error.
void RunIntro(Intro& in);
void IntroStartUp(Intro& in);
void ComputerScene(Intro& in);
void WelcomeScene(Intro& in);

void OpenIntroFile(Intro& in);
void ReadIntroLine(Intro& in);
void CloseIntroFile(Intro& in);
void LoadPicture(Intro& in, int first, int last);
void Pause(Intro& in);
void IntroPollKey(Intro& in);
void Clicks(Intro& in);
void IntroLampOn(Intro& in);
void IntroLampOff(Intro& in);
void WaitForKey(Intro& in);
void ReadWelcomePage(Intro& in);
// Ends the intro and starts the tutor's program file from the current directory in its place;
// "File not found" when there is none.
[[noreturn]] void HandOver(Intro& in);

}  // namespace kavelo
