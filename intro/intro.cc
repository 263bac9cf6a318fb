// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "intro/intro.h"

#include <string>

#include "console/keys.h"
#include "console/run_time_error.h"
#include "console/text_file.h"
#include "console/timing.h"
#include "course/shell/counted_reader.h"
#include "course/shell/frame_drawing.h"
#include "intro/intro_files.h"

namespace kavelo {

namespace {

constexpr int kThinVertical = 179, kFullBlock = 219, kLowerHalf = 220, kUpperHalf = 223,
              kDegree = 248;
constexpr int kClickFrequency = 97;
constexpr double kClickTicks = 0.02;  // one tone unit
constexpr int kClickCount = 50;       // the busy count after each click
constexpr int kPageLines = 8;
constexpr int kPageWidth = 60;

std::string Ch(int code) {
  return std::string(1, static_cast<char>(code));
}

}  // namespace

void OpenIntroFile(Intro& in) {
  OpenCountedFile(in.pc.file, in.st);
}

void ReadIntroLine(Intro& in) {
  ReadCountedLine(in.pc.file, in.st);
}

void CloseIntroFile(Intro& in) {
  CloseCountedFile(in.pc.file, in.st);
}

void LoadPicture(Intro& in, int first, int last) {
  OpenIntroFile(in);
  for (int i = first; i <= last; ++i) {
    ReadIntroLine(in);
    in.st.PictureLines[i] = in.st.TextLine;
  }
  CloseIntroFile(in);
}

// Keys typed meanwhile stay in the buffer for the next poll.
void Pause(Intro& in) {
  if (in.st.PauseCount <= 0) return;
  in.con.Sleep(in.st.PauseCount * timing::kPauseUnit);
}

void IntroPollKey(Intro& in) {
  in.st.KeyCode = 0;
  in.st.KeyText = in.con.ReadKeyNoWait();
  if (in.st.KeyText == std::string(1, kKeyEsc)) HandOver(in);
  if (in.st.KeyText.size() < 2) return;
  in.st.KeyCode = static_cast<unsigned char>(in.st.KeyText[1]);
  in.st.KeyText = "  ";
  // F10: with the page loop's step forward the previous page comes next.
  if (in.st.KeyCode == kScanF10) {
    if (in.st.WelcomePage > 1) {
      in.st.WelcomePage -= 2;
    } else if (in.st.WelcomePage == 1) {
      in.st.WelcomePage = 0;
    }
  }
}

// The keys polled here are dropped; only Esc acts.
void Clicks(Intro& in) {
  for (int n = 1; n <= 2 * in.st.PauseCount; ++n) {
    in.con.Tone(kClickFrequency, kClickTicks);
    in.con.Sleep(kClickCount * timing::kPauseCountStep);
    IntroPollKey(in);
  }
}

void IntroLampOn(Intro& in) {
  in.con.SetColour(4, 0);
  in.con.Locate(16, 38);
  in.st.TextLine = "*";
  in.con.Print(in.st.TextLine);
}

void IntroLampOff(Intro& in) {
  in.con.SetColour(7, 0);
  in.con.Locate(16, 38);
  in.st.TextLine = Ch(kDegree);
  in.con.Print(in.st.TextLine);
}

void WaitForKey(Intro& in) {
  in.con.SetColour(0, 6);
  in.con.Locate(25, 28, 0);
  in.con.Print(kWaitPrompt);
  do {
    IntroPollKey(in);
  } while (in.st.KeyText.empty() && in.st.KeyCode == 0);
}

// After F10 the file is read again from its start up to the page.
void ReadWelcomePage(Intro& in) {
  const int skip = kPageLines * (in.st.WelcomePage - 1);
  if (in.st.LinesRead != skip) {
    CloseIntroFile(in);
    OpenIntroFile(in);
    for (int n = 0; n < skip; ++n) ReadIntroLine(in);
  }
  for (int i = 1; i <= kPageLines; ++i) {
    ReadIntroLine(in);
    std::string line = in.st.TextLine.substr(0, kPageWidth);
    line.resize(kPageWidth, ' ');
    in.st.PictureLines[i] = line;
  }
}

// The program file is looked up among the current directory's entries only, like every file.
void HandOver(Intro& in) {
  const auto program = TextFile::FindFile(in.pc.file.Directory(), kTutorProgramFile);
  if (!program) throw RunTimeError(kFileNotFound, std::string(kTutorProgramFile));
  in.pc.End();
  in.starter.ReplaceProgram(*program, in.args);
  throw IntroHandedOver();
}

void IntroStartUp(Intro& in) {
  // No function-key legend and no key texts to switch off in this console.
  in.con.SetTextMode();
  in.con.SetColour(7, 0);
  in.con.ClearScreen();
  in.con.Locate(1, 1, 0);
  in.con.DropTypedAhead();
}

void ComputerScene(Intro& in) {
  TextConsole& con = in.con;
  IntroState& st = in.st;
  st.FileName = intro_files::kComputer;
  LoadPicture(in, 1, 17);
  st.FileName = intro_files::kKeyboard;
  OpenIntroFile(in);
  for (int i = 1; i <= 17; ++i) {
    con.Locate(i, 15);
    con.PrintLine(st.PictureLines[i]);
  }
  con.SetColour(4, 0);
  con.Locate(8, 70);
  con.Print("/");
  con.Locate(9, 70);
  con.Print("/");
  st.PauseCount = 30;
  con.SetColour(0, 7);
  for (int row = 18; row <= 25; ++row) {
    ReadIntroLine(in);
    con.Locate(row, 12);
    con.Print(st.TextLine);
  }
  CloseIntroFile(in);
  st.FileName = intro_files::kScreenText;
  OpenIntroFile(in);

  // A diskette slides left into the lower slot; its trail stays until the slot is redrawn.
  con.SetColour(6, 0);
  st.TextLine = Ch(kLowerHalf) + Ch(kFullBlock);
  for (int c = 79; c >= 71; --c) {
    con.Locate(9, c);
    con.Print(st.TextLine);
    Pause(in);
  }
  con.Locate(7, 71);
  con.PrintLine(st.TextLine + RepeatChar(8, kFullBlock));
  con.SetColour(7, 0);
  con.Locate(9, 70);
  con.Print("/" + Ch(kThinVertical) + std::string(9, ' '));
  con.SetColour(4, 0);
  con.Locate(7, 70);
  con.Print("/");

  // The one in the upper slot slides out to the right and off the screen.
  con.SetColour(6, 0);
  st.TextLine = " " + Ch(kUpperHalf) + Ch(kFullBlock);
  for (int i = 10; i >= 1; --i) {
    con.Locate(7, 81 - i);
    con.Print(st.TextLine.substr(0, static_cast<std::size_t>(i)));
    Pause(in);
    if (i == 10) {
      con.SetColour(7, 0);
      con.Locate(7, 71);
      con.Print(Ch(kThinVertical));
      con.SetColour(6, 0);
    }
  }

  IntroLampOn(in);
  st.PauseCount = 20;
  Clicks(in);
  IntroLampOff(in);
  st.PauseCount = 300;
  Pause(in);
  IntroLampOn(in);
  st.PauseCount = 60;
  Clicks(in);
  IntroLampOff(in);

  con.PlayMusic(kIntroTune);  // background mode: it plays on while the text runs

  con.SetColour(0, 10);
  for (int k = 1; k <= 3; ++k) {
    for (int n = 0; n < 6; ++n) {
      ReadIntroLine(in);
      con.ScrollWindow(ScrollDirection::kUp, 1, 3, 27, 8, 47, 0);
      con.Locate(8, 27);
      con.PrintLine(st.TextLine);
    }
    st.PauseCount = 1500 * k;
    Pause(in);
  }
}

void WelcomeScene(Intro& in) {
  TextConsole& con = in.con;
  IntroState& st = in.st;
  st.FileName = intro_files::kWelcome;
  LoadPicture(in, 3, 9);
  st.FileName = intro_files::kSmallPc;
  LoadPicture(in, 11, 14);
  st.FileName = intro_files::kGreeting;
  OpenIntroFile(in);
  DrawFrame(con);
  con.SetColour(2, 0);
  for (int i = 3; i <= 9; ++i) {
    con.Locate(i, 3);
    con.Print(st.PictureLines[i]);
  }
  con.SetColour(7, 0);
  for (int i = 11; i <= 14; ++i) {
    con.Locate(i, 45);
    con.Print(st.PictureLines[i]);
  }
  con.SetColour(14, 0);
  for (int row = 9; row <= 21; ++row) {
    ReadIntroLine(in);
    con.Locate(row, 8);
    con.Print(st.TextLine);
  }
  CloseIntroFile(in);

  st.FileName = intro_files::kWelcomePages;
  OpenIntroFile(in);
  st.WelcomePage = 1;
  while (st.WelcomePage <= 4) {
    ReadWelcomePage(in);
    con.SetColour(st.WelcomePage + 11, 0);
    for (int i = 1; i <= kPageLines; ++i) {
      con.ScrollWindow(ScrollDirection::kUp, 1, 17, 19, 24, 78, 0);
      con.Locate(24, 19, 0);
      con.Print(st.PictureLines[i]);
    }
    WaitForKey(in);
    ++st.WelcomePage;
  }
  CloseIntroFile(in);
}

void RunIntro(Intro& in) {
  IntroStartUp(in);
  ComputerScene(in);
  WelcomeScene(in);
  HandOver(in);
}

}  // namespace kavelo
