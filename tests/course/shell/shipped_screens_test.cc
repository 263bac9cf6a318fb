// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The title, menu and farewell screens over the shipped course files: every text stays
// inside the frame.
#include "console/keys.h"
#include "course/shell/frames.h"
#include "tests/course/shell/shell_fixture.h"

namespace kavelo::testing {
namespace {

class ShippedScreensTest : public ::testing::Test {
 protected:
  ShippedScreensTest() {
    TestPc blank;
    blank.con().SetTextMode();
    DrawFrame(blank.con());
    frame = blank.con().screen();
  }
  // The frame's cells as DrawFrame leaves them, and no text in the cells outside it; row 25
  // from column 28 may carry a prompt of `promptLength` characters.
  void ExpectFramed(const char* screen, int promptLength = 0) {
    const Screen& s = pc.con().screen();
    for (int row = 1; row <= 25; ++row) {
      for (int col = 1; col <= 80; ++col) {
        const Cell want = frame.at(row, col);
        const bool frameCell = want.attr == 0x60;
        const bool outside = (col == 1 || col == 80) && (row <= 2 || row >= 24);
        const bool prompt = row == 25 && col >= 28 && col < 28 + promptLength;
        if (frameCell && !prompt) {
          EXPECT_EQ(s.at(row, col), want) << screen << " " << row << "," << col;
        } else if (outside) {
          EXPECT_TRUE(s.at(row, col).ch == 32 || s.at(row, col).ch == 0)
              << screen << " " << row << "," << col;
        }
      }
    }
  }

  Screen frame;
  TestPc pc{KAVELO_DISK_DIR};
  Tutor t{pc.pc, CourseActivities()};
};

TEST_F(ShippedScreensTest, TitleMenuAndFarewellStayInsideTheFrame) {
  EXPECT_THROW(RunTutor(t), ScriptEnded);
  const int prompt = static_cast<int>(t.st.LessonIndex[entry::kTitlePrompt].size());
  EXPECT_GT(prompt, 0);
  EXPECT_LE(prompt, 52);
  ExpectFramed("title", prompt);
  pc.frontend.Extended(kScanF3);
  EXPECT_THROW(RunTutor(t), ScriptEnded);
  ExpectFramed("menu");
  pc.frontend.Key("\x1b");
  pc.frontend.Extended(kScanF4);
  RunTutor(t);
  ExpectFramed("farewell");
}

}  // namespace
}  // namespace kavelo::testing
