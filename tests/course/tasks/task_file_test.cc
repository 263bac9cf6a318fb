// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The task file's starts and conditions on a small pair of diskettes, without the screens.
#include "course/tasks/task_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "course/simulator/diskettes.h"

namespace kavelo {
namespace {

// The first 12 characters of a diskette line are the name padded to eight, a blank and the
// extension; size, date and time follow.
const std::string kList = "LIST     TXT      1862  10-12-87  9:41a";
const std::string kNotes = "NOTATKI  TXT       745  11-03-87  4:25p";
const std::string kGame = "GRA      BAS      2816  11-14-87  5:20p";
const std::string kSys = "SYS      COM      4766   3-18-87 12:00p";

// Puts a title line in front, since the lines given are just the body of one task. The failure
// message reads problems.front(), which is evaluated only when the list is not empty.
Task TaskOf(const std::vector<std::string>& lines) {
  std::vector<std::string> all = {"ZADANIE Test"};
  all.insert(all.end(), lines.begin(), lines.end());
  std::vector<TaskFileProblem> problems;
  TaskBook book = ReadTaskBook(all, problems);
  EXPECT_TRUE(problems.empty()) << problems.front().line << ": " << problems.front().text;
  return book.tasks.at(0);
}

// The slots after the first three stay empty strings, which is how a free slot is marked.
std::array<std::string, kDiskSlots> DiskA() {
  std::array<std::string, kDiskSlots> a{};
  a[0] = kSys;
  a[1] = kList;
  a[2] = kNotes;
  return a;
}

// One state goes through the four cases in turn, so each start must also clear what the one before
// it left on B. DANE gives B the three files of A and the hidden system.
TEST(TaskStart, EachStartOfBAndTheCurrentDrive) {
  SimulatorState sim;
  sim.Disks[1][40] = kGame;  // left over from an earlier task
  TaskProgress p;
  // Set beforehand so that the check at the end of the first case fails if the start does not
  // clear B's mark.
  p.formatted = {true, true};
  const struct {
    const char* lines;
    int filesOnB;
    float systemOnB;
  } cases[] = {{"DYSK_B DANE", 3, kHiddenSystemBytes},
               {"DYSK_B PUSTA", 0, 0},
               {"DYSK_B NOWA", 0, 0},
               {"DYSK_B WLASNE", 1, 0}};
  for (const auto& c : cases) {
    // PLIK_B is present in each case but has an effect only with WLASNE, hence one file there and
    // none for PUSTA and NOWA.
    const Task task = TaskOf({c.lines, "PLIK_B " + kGame, "NAPED B", "CEL NAPED A"});
    SetTaskStart(task, DiskA(), sim, p);
    int files = 0;
    for (const auto& l : sim.Disks[1]) files += !l.empty();
    EXPECT_EQ(files, c.filesOnB) << c.lines;
    EXPECT_EQ(sim.SystemBytes[1], c.systemOnB) << c.lines;
    EXPECT_EQ(sim.Disks[0], DiskA()) << c.lines;
    EXPECT_EQ(sim.SystemBytes[0], kHiddenSystemBytes) << c.lines;
    EXPECT_EQ(sim.CurrentDriveLetter, "B") << c.lines;
    EXPECT_EQ(sim.CurrentDrive, 1) << c.lines;
    EXPECT_FALSE(p.formatted[1]) << c.lines;  // nothing formatted yet in the attempt
  }
}

// The simulator's fields as a command leaves them.
void Ran(SimulatorState& sim, TaskProgress& p, const std::string& word, int drive,
         const std::string& line, const std::string& pattern = {}, int messages = 0,
         bool abandoned = false) {
  // Sets the fields by hand and leaves the diskettes alone: a FORMAT noted here erases nothing. A
  // message count above 0 or an abandoned command means that the command was not carried out.
  sim.CommandWord = word;
  sim.ArgumentDrive = drive;
  sim.LastCommandLine = line + " ";
  // An empty pattern stays empty, for commands that list no files.
  sim.NamePattern = pattern.empty() ? std::string() : BuildNamePattern(pattern, "         ");
  NoteCommand(sim, messages, abandoned, p);
}

TEST(TaskConditions, FilesCountsAndDrives) {
  SimulatorState sim;
  TaskProgress p;
  SetTaskStart(TaskOf({"DYSK_B PUSTA", "CEL NAPED A"}), DiskA(), sim, p);
  const struct {
    const char* condition;
    bool holds;
  } cases[] = {
      {"JEST A:LIST.TXT", true},  {"JEST A:LIST", false},     {"JEST A:L*.T?T", true},
      {"JEST B:*.*", false},      {"BRAK B:*.*", true},       {"BRAK A:*.BAS", true},
      {"LICZBA A:*.TXT 2", true}, {"LICZBA A:*.* 3", true},   {"LICZBA A:*.* 2", false},
      {"LICZBA B:*.* 0", true},   {"JEST A:???.*", true},     {"JEST A:??.*", false},
      {"SYSTEM A", true},         {"BEZ_SYSTEMU B", true},    {"SYSTEM B", false},
      {"NAPED A", true},          {"NAPED B", false},         {"ZGODNE", false},
      {"SFORMATOWANA B", false},  {"POLECENIE DIR A", false}, {"WIDAC A:*.*", false},
  };
  for (const auto& c : cases) {
    const Task task = TaskOf({std::string("CEL ") + c.condition});
    EXPECT_EQ(ConditionHolds(task.goal.at(0), sim, p), c.holds) << c.condition;
  }
}

// The steps build on each other: each noted command replaces the last one, and the conditions are
// asked against what then stands.
TEST(TaskConditions, TheLastCommandAndWhatItDid) {
  SimulatorState sim;
  TaskProgress p;
  SetTaskStart(TaskOf({"CEL NAPED A"}), DiskA(), sim, p);
  // Parses the condition afresh on each call but reads the current sim and p, so the same text can
  // give another answer after the next command.
  auto holds = [&](const char* condition) {
    return ConditionHolds(TaskOf({std::string("CEL ") + condition}).goal.at(0), sim, p);
  };
  // WIDAC compares the files the patterns select, not their spelling: both patterns give LIST and
  // NOTATKI, while *.* would add SYS.
  Ran(sim, p, "DIR", 0, "DIR *.TXT", "*.TXT");
  EXPECT_TRUE(holds("WIDAC A:*.TXT"));
  EXPECT_TRUE(holds("WIDAC A:????????.TXT"));  // another pattern, the same files
  EXPECT_FALSE(holds("WIDAC A:*.*"));
  EXPECT_FALSE(holds("WIDAC B:*.TXT"));
  EXPECT_TRUE(holds("POLECENIE DIR A"));
  EXPECT_FALSE(holds("POLECENIE DIR A /P"));
  Ran(sim, p, "DIR", 0, "DIR /P", "*.*", 0, true);  // F10 at the pause
  EXPECT_FALSE(holds("POLECENIE DIR A /P"));
  EXPECT_FALSE(holds("WIDAC A:*.*"));
  Ran(sim, p, "DIR", 0, "DIR /P", "*.*");
  EXPECT_TRUE(holds("POLECENIE DIR A /P"));
  EXPECT_TRUE(holds("WIDAC A:*.*"));
  Ran(sim, p, "CHKDSK", 1, "CHKDSK B:", {}, 1);  // a message: not done
  EXPECT_FALSE(holds("POLECENIE CHKDSK B"));
  Ran(sim, p, "CHKDSK", 1, "CHKDSK B:");
  EXPECT_TRUE(holds("POLECENIE CHKDSK B"));
  EXPECT_FALSE(holds("WIDAC A:*.*"));  // the listing is no longer the last command

  Ran(sim, p, "FORMAT", 1, "FORMAT B:", {}, 0, true);  // F10 at the key request
  EXPECT_FALSE(holds("SFORMATOWANA B"));
  Ran(sim, p, "FORMAT", 1, "FORMAT B:", {}, 1);  // no formatting program
  EXPECT_FALSE(holds("SFORMATOWANA B"));
  Ran(sim, p, "FORMAT", 1, "FORMAT B:");
  EXPECT_TRUE(holds("SFORMATOWANA B"));
  EXPECT_FALSE(holds("SFORMATOWANA A"));
  // POLECENIE looks at the last command alone, whereas the formatted mark outlives the commands
  // that follow.
  Ran(sim, p, "DIR", 1, "DIR B:", "*.*");
  EXPECT_TRUE(holds("SFORMATOWANA B"));  // stays for the rest of the attempt
}

TEST(TaskConditions, AProtectedFileIsLostOnlyWhenItsNameIsGone) {
  SimulatorState sim;
  TaskProgress p;
  const Task task = TaskOf({"CHRON A:*.TXT", "CEL NAPED B"});
  SetTaskStart(task, DiskA(), sim, p);
  // Must be taken after the start is set and before anything is erased, because the later checks
  // compare against this list.
  const ProtectedFiles files = ProtectedAtStart(task, sim);
  ASSERT_EQ(files.size(), 2u);
  EXPECT_FALSE(ProtectedFileLost(files, sim));
  sim.Disks[0][0].clear();  // SYS.COM is not protected
  EXPECT_FALSE(ProtectedFileLost(files, sim));
  // Name and extension stay, size and date change: the comparison must go by the name, not by the
  // whole line.
  sim.Disks[0][1] = kList.substr(0, 12) + "         1  12-24-87  1:00p";  // overwritten by a copy
  EXPECT_FALSE(ProtectedFileLost(files, sim));
  sim.Disks[0][2].clear();
  EXPECT_TRUE(ProtectedFileLost(files, sim));
}

TEST(TaskConditions, AGoalNeedsEveryCondition) {
  SimulatorState sim;
  TaskProgress p;
  const Task task = TaskOf({"DYSK_B PUSTA", "CEL JEST B:LIST.TXT", "CEL NAPED B"});
  SetTaskStart(task, DiskA(), sim, p);
  EXPECT_FALSE(GoalReached(task, sim, p));
  sim.Disks[1][0] = kList;
  EXPECT_FALSE(GoalReached(task, sim, p));
  // The condition goes by the drive number; the drive letter is left as it was.
  sim.CurrentDrive = 1;
  EXPECT_TRUE(GoalReached(task, sim, p));
  // Without this rule a task lacking a CEL line would be solved as soon as it began.
  EXPECT_FALSE(GoalReached(TaskOf({}), sim, p));  // no condition is no goal
}

// A mark is replaced wherever it occurs, and one without a number given stays in the text.
TEST(TaskFileMarks, EachMarkTakesItsNumber) {
  EXPECT_EQ(FillMarks("Zadanie {n} z {m}", {{"{n}", 3}, {"{m}", 21}}), "Zadanie 3 z 21");
  EXPECT_EQ(FillMarks("{w}/{w} {x}", {{"{w}", 7}}), "7/7 {x}");
}

}  // namespace
}  // namespace kavelo
