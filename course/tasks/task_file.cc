// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "course/tasks/task_file.h"

#include <algorithm>
#include <cctype>

#include "course/simulator/diskettes.h"

namespace kavelo {

namespace {

// Turns the lines of a task file into a TaskBook and judges a task's goal and protected files
// against the simulated diskettes. Reading and judging meet in TaskCondition: ReadCondition fills
// one from a goal or protection line, and ConditionHolds tests it later. An attempt starts with
// SetTaskStart, and only then can ProtectedAtStart record the files to keep. After each command
// NoteCommand must update the TaskProgress before GoalReached looks at it, since some conditions
// concern the last command and not the diskettes. Nothing is kept here between calls; the state
// lives in the caller's SimulatorState and TaskProgress.
const std::string kNameFill(9, ' ');  // the fill of the directory lines

// Split by hand: a string stream would bring the whole of iostreams into the web module.
std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::size_t at = 0;
  for (;;) {
    at = text.find_first_not_of(" \t\r\n\v\f", at);
    if (at == std::string_view::npos) break;
    // The last word has no white space after it, so find_first_of gives npos; min turns that into
    // the text's length and the next search ends the loop.
    const std::size_t end = std::min(text.find_first_of(" \t\r\n\v\f", at), text.size());
    words.emplace_back(text.substr(at, end - at));
    at = end;
  }
  return words;
}

// Only the bare capital counts: "a", "A:" and "B " all give -1, which callers must test before
// using the result as an index.
int DriveLetter(std::string_view s) {
  if (s == "A") return 0;
  if (s == "B") return 1;
  return -1;
}

bool NameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '?' || c == '*' ||
         std::string_view("$&#@!%'()-{}_^~`").find(c) != std::string_view::npos;
}

// "B:*.TXT": the drive and the 12-character pattern; false for anything else.
bool ReadFileSpec(std::string_view spec, int& drive, std::string& pattern) {
  if (spec.size() < 3 || spec[1] != ':') return false;
  drive = DriveLetter(spec.substr(0, 1));
  if (drive < 0) return false;
  std::string name(spec.substr(2));
  // A name without a dot gets one, so "B:README" is split as "README" with an empty extension. The
  // split is at the first dot; a second one lands in the extension, where NameCharacter refuses
  // it, as in "A.B.C".
  if (name.find('.') == std::string::npos) name += '.';
  const auto dot = name.find('.');
  const std::string base = name.substr(0, dot), ext = name.substr(dot + 1);
  if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
  if (!std::all_of(base.begin(), base.end(), NameCharacter)) return false;
  if (!std::all_of(ext.begin(), ext.end(), NameCharacter)) return false;
  pattern = BuildNamePattern(name, kNameFill);
  return true;
}

// On false, `why` holds the reason and `c` may be partly filled, even with a drive of -1, so the
// caller must drop it. The first word picks the kind, and the number of words after it is checked
// before any of them is read.
bool ReadCondition(std::string_view text, TaskCondition& c, std::string& why) {
  using Kind = TaskCondition::Kind;
  const auto w = Words(text);
  if (w.empty()) {
    why = "a condition is missing";
    return false;
  }
  const std::string& k = w[0];
  // `args` is the number of words expected after the keyword: 1 for JEST, BRAK and WIDAC, 2 for
  // LICZBA with its count.
  auto fileSpec = [&](std::size_t args) {
    if (w.size() != args + 1 || !ReadFileSpec(w[1], c.drive, c.pattern)) {
      why = k + " needs a drive and a name such as B:*.TXT" +
            std::string(args > 1 ? ", then a count" : "");
      return false;
    }
    return true;
  };
  auto drive = [&]() {
    if (w.size() != 2 || (c.drive = DriveLetter(w[1])) < 0) {
      why = k + " needs the drive A or B";
      return false;
    }
    return true;
  };
  if (k == "JEST" || k == "BRAK" || k == "WIDAC") {
    c.kind = k == "JEST" ? Kind::kPresent : k == "BRAK" ? Kind::kAbsent : Kind::kShown;
    return fileSpec(1);
  }
  if (k == "LICZBA") {
    c.kind = Kind::kCount;
    if (!fileSpec(2)) return false;
    const std::string& n = w[2];
    // The checks run left to right, so stoi sees one or two digits and can neither throw nor
    // overflow. "007" is refused for its length, "-1" for its sign.
    if (n.empty() || n.size() > 2 || !std::all_of(n.begin(), n.end(), ::isdigit) ||
        std::stoi(n) > kDiskSlots) {
      why = "LICZBA needs a count of 0 to 64";
      return false;
    }
    c.count = std::stoi(n);
    return true;
  }
  if (k == "SFORMATOWANA" || k == "SYSTEM" || k == "BEZ_SYSTEMU" || k == "NAPED") {
    c.kind = k == "SFORMATOWANA" ? Kind::kFormatted
             : k == "SYSTEM"     ? Kind::kSystem
             : k == "NAPED"      ? Kind::kDrive
                                 : Kind::kNoSystem;
    return drive();
  }
  if (k == "ZGODNE") {
    c.kind = Kind::kAlike;
    if (w.size() != 1) {
      why = "ZGODNE takes nothing after it";
      return false;
    }
    return true;
  }
  if (k == "POLECENIE") {
    c.kind = Kind::kCommand;
    if (w.size() < 3 ||
        std::find(std::begin(kSimulatedCommands), std::end(kSimulatedCommands), w[1]) ==
            std::end(kSimulatedCommands) ||
        (c.drive = DriveLetter(w[2])) < 0) {
      why = "POLECENIE needs a simulated command word and the drive A or B";
      return false;
    }
    c.word = w[1];
    for (std::size_t i = 3; i < w.size(); ++i) {
      // Each switch must stand as its own word: "/P /W" gives two, while "/P/W" is refused.
      if (w[i].size() != 2 || w[i][0] != '/') {
        why = "POLECENIE takes only switches such as /P after the drive";
        return false;
      }
      c.switches.push_back(w[i]);
    }
    return true;
  }
  why = "unknown condition " + k;
  return false;
}

bool Matches(const SimulatorState& sim, int drive, const std::string& pattern, int slot) {
  // An empty slot is no file, so it stays out of the count even for *.*.
  const std::string& line = sim.Disks[drive][slot];
  return !line.empty() && NameMatches(pattern, line);
}

int CountMatching(const SimulatorState& sim, int drive, const std::string& pattern) {
  int n = 0;
  for (int s = 0; s < kDiskSlots; ++s) n += Matches(sim, drive, pattern, s);
  return n;
}

}  // namespace

// The search starts again from the front after each replacement until the mark is gone. An empty
// mark, or one its own number contains, would therefore never run out. "{n} z {m}" with 2 and 9
// becomes "2 z 9".
std::string FillMarks(std::string_view text,
                      std::initializer_list<std::pair<std::string_view, int>> marks) {
  std::string s(text);
  for (const auto& [mark, value] : marks) {
    for (auto i = s.find(mark); i != std::string::npos; i = s.find(mark)) {
      s.replace(i, mark.size(), std::to_string(value));
    }
  }
  return s;
}

TaskBook ReadTaskBook(const std::vector<std::string>& lines,
                      std::vector<TaskFileProblem>& problems) {
  TaskBook book;
  // Reporting does not stop the reading: the faulty line is left out and the loop goes on, so one
  // pass gathers the problems of the whole file.
  auto problem = [&](int n, std::string text) { problems.push_back({n, std::move(text)}); };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int n = static_cast<int>(i) + 1;
    const std::string& line = lines[i];
    if (line.find_first_not_of(' ') == std::string::npos) continue;
    // The key ends at the first blank and only that one blank is dropped, so further blanks stay
    // in the text as indentation. A line that starts with a blank has an empty key and is reported
    // as an unknown kind.
    const auto blank = line.find(' ');
    const std::string key = line.substr(0, blank);
    const std::string text = blank == std::string::npos ? std::string() : line.substr(blank + 1);
    // Fetched anew for each line, because adding a task can move the vector's elements and leave
    // an older pointer dangling.
    Task* task = book.tasks.empty() ? nullptr : &book.tasks.back();

    // The texts every task screen shares come first.
    std::string* single = key == "NUMER"           ? &book.number
                          : key == "RADA_NAGLOWEK" ? &book.hintHeading
                          : key == "WZOR_NAGLOWEK" ? &book.modelHeading
                          : key == "UDANE"         ? &book.solved
                          : key == "DALEJ"         ? &book.next
                          : key == "STRATA_DALEJ"  ? &book.lossNext
                                                   : nullptr;
    std::vector<std::string>* many = key == "KLAWISZE"       ? &book.keys
                                     : key == "STRATA"       ? &book.loss
                                     : key == "PODSUMOWANIE" ? &book.summary
                                                             : nullptr;
    if (single != nullptr || many != nullptr) {
      if (task != nullptr) {
        problem(n, key + " belongs before the first ZADANIE");
      } else if (single != nullptr && !single->empty()) {
        problem(n, key + " is given twice");
      } else if (single != nullptr) {
        *single = text;
      } else {
        many->push_back(text);
      }
      continue;
    }
    if (key == "ZADANIE") {
      book.tasks.push_back(Task{});
      book.tasks.back().line = n;
      book.tasks.back().title = text;
      // The task is kept even without a title, so the lines after it still belong to it and not to
      // the task before.
      if (text.empty()) problem(n, "ZADANIE needs a title");
      continue;
    }
    static const char* const kTaskKeys[] = {"TRESC", "DYSK_B", "PLIK_B", "NAPED", "CEL",
                                            "CHRON", "RADA",   "WZOR",   "BRAWO"};
    // Tested before the check for a task, so a misspelt key is reported as unknown wherever it
    // stands. It also means the last branch below can only be CEL or CHRON.
    if (std::find(std::begin(kTaskKeys), std::end(kTaskKeys), key) == std::end(kTaskKeys)) {
      problem(n, "unknown line kind " + key);
      continue;
    }
    if (task == nullptr) {
      problem(n, key + " comes before the first ZADANIE");
      continue;
    }
    if (key == "TRESC") {
      task->statement.push_back(text);
    } else if (key == "RADA") {
      task->hint.push_back(text);
    } else if (key == "WZOR") {
      task->model.push_back(text);
    } else if (key == "BRAWO") {
      task->success.push_back(text);
    } else if (key == "PLIK_B") {
      task->ownFiles.push_back(text);
    } else if (key == "DYSK_B") {
      if (text == "DANE") {
        task->diskB = DiskBStart::kData;
      } else if (text == "PUSTA") {
        task->diskB = DiskBStart::kEmpty;
      } else if (text == "NOWA") {
        task->diskB = DiskBStart::kUnformatted;
      } else if (text == "WLASNE") {
        task->diskB = DiskBStart::kOwnFiles;
      } else {
        problem(n, "DYSK_B is DANE, PUSTA, NOWA or WLASNE");
      }
    } else if (key == "NAPED") {
      const int d = DriveLetter(text);
      if (d < 0) {
        problem(n, "NAPED is A or B");
      } else {
        task->startDrive = d;
      }
    } else {
      // CHRON names its files as JEST does: CHRON A:*.*
      TaskCondition c;
      std::string why;
      // "CHRON A:*.*" is read as "JEST A:*.*", which gives a kPresent condition. A failure gets
      // CHRON's own message, as `why` would speak of JEST.
      if (!ReadCondition(key == "CEL" ? text : "JEST " + text, c, why)) {
        problem(n, key == "CEL" ? why : "CHRON needs a drive and a name such as A:*.*");
      } else {
        (key == "CEL" ? task->goal : task->protect).push_back(c);
      }
    }
  }
  return book;
}

void SetTaskStart(const Task& task, const std::array<std::string, kDiskSlots>& dataA,
                  SimulatorState& sim, TaskProgress& progress) {
  sim.Disks[0] = dataA;
  sim.SystemBytes[0] = kHiddenSystemBytes;
  // B is emptied before the switch, so no file of an earlier attempt survives and a short list of
  // own files leaves the remaining slots empty.
  sim.Disks[1] = {};
  sim.SystemBytes[1] = 0;
  switch (task.diskB) {
    case DiskBStart::kData:
      sim.Disks[1] = dataA;
      sim.SystemBytes[1] = kHiddenSystemBytes;
      break;
    case DiskBStart::kOwnFiles:
      for (std::size_t i = 0; i < task.ownFiles.size() && i < kDiskSlots; ++i) {
        sim.Disks[1][i] = task.ownFiles[i];
      }
      break;
    // Both leave B looking the same to the simulator. What sets a finished FORMAT apart is the
    // flag in TaskProgress, cleared below.
    case DiskBStart::kEmpty:
    case DiskBStart::kUnformatted:
      break;
  }
  sim.CurrentDrive = task.startDrive;
  sim.CurrentDriveLetter = task.startDrive == 0 ? "A" : "B";
  progress = TaskProgress{};
}

bool ConditionHolds(const TaskCondition& c, const SimulatorState& sim, const TaskProgress& p) {
  using Kind = TaskCondition::Kind;
  switch (c.kind) {
    case Kind::kPresent:
      return CountMatching(sim, c.drive, c.pattern) > 0;
    case Kind::kAbsent:
      return CountMatching(sim, c.drive, c.pattern) == 0;
    case Kind::kCount:
      return CountMatching(sim, c.drive, c.pattern) == c.count;
    case Kind::kFormatted:
      return p.formatted[static_cast<std::size_t>(c.drive)];
    case Kind::kSystem:
      return sim.SystemBytes[static_cast<std::size_t>(c.drive)] != 0;
    case Kind::kNoSystem:
      return sim.SystemBytes[static_cast<std::size_t>(c.drive)] == 0;
    case Kind::kDrive:
      return sim.CurrentDrive == c.drive;
    case Kind::kAlike:
      // Whole lines are compared slot by slot, so the same files in another order are not alike.
      // The system bytes play no part.
      return sim.Disks[0] == sim.Disks[1];
    case Kind::kCommand:
      if (!p.lastValid || !p.lastClean || p.lastWord != c.word || p.lastDrive != c.drive) {
        return false;
      }
      // Each wanted switch has to occur somewhere in the line; extra ones do no harm, and with
      // none wanted this is true.
      return std::all_of(c.switches.begin(), c.switches.end(), [&](const std::string& s) {
        return p.lastLine.find(s) != std::string::npos;
      });
    case Kind::kShown:
      if (!p.lastValid || !p.lastClean || p.lastWord != "DIR" || p.lastDrive != c.drive) {
        return false;
      }
      // The two patterns need not be spelt alike, only pick the same slots. If A.TXT is the only
      // .TXT file and the only name starting with A, DIR A*.* satisfies WIDAC for *.TXT.
      for (int s = 0; s < kDiskSlots; ++s) {
        if (Matches(sim, c.drive, c.pattern, s) != Matches(sim, c.drive, p.lastPattern, s)) {
          return false;
        }
      }
      return true;
  }
  return false;
}

bool GoalReached(const Task& task, const SimulatorState& sim, const TaskProgress& p) {
  // all_of is true for an empty list, so without this test a task with no usable CEL line would be
  // solved by its first command.
  return !task.goal.empty() &&
         std::all_of(task.goal.begin(), task.goal.end(),
                     [&](const TaskCondition& c) { return ConditionHolds(c, sim, p); });
}

ProtectedFiles ProtectedAtStart(const Task& task, const SimulatorState& sim) {
  ProtectedFiles files;
  for (const auto& c : task.protect) {
    for (int s = 0; s < kDiskSlots; ++s) {
      // A pattern that matches nothing at the start protects nothing, and files created later are
      // not covered.
      if (Matches(sim, c.drive, c.pattern, s)) {
        files.emplace_back(c.drive, sim.Disks[c.drive][s].substr(0, 12));
      }
    }
  }
  return files;
}

bool ProtectedFileLost(const ProtectedFiles& files, const SimulatorState& sim) {
  for (const auto& file : files) {
    const std::string& name = file.second;
    const auto& slots = sim.Disks[static_cast<std::size_t>(file.first)];
    // The name may turn up in any slot, and only its 12 characters count, so a file rewritten with
    // another size is still there, while a renamed one is lost.
    if (std::none_of(slots.begin(), slots.end(),
                     [&](const std::string& l) { return l.compare(0, 12, name) == 0; })) {
      return true;
    }
  }
  return false;
}

void NoteCommand(const SimulatorState& sim, int messages, bool abandoned, TaskProgress& p) {
  p.lastValid = true;
  p.lastWord = sim.CommandWord;
  // A drive change leaves the command word empty and has no argument to name a drive, so the drive
  // now current is taken.
  p.lastDrive = p.lastWord.empty() ? sim.CurrentDrive : sim.ArgumentDrive;
  p.lastLine = sim.LastCommandLine;
  p.lastPattern = sim.NamePattern;
  p.lastClean = messages == 0 && !abandoned;
  // The flag is only ever set here. A later command, even a failed FORMAT, leaves it standing
  // until SetTaskStart begins a new attempt.
  if (p.lastClean && p.lastWord == "FORMAT") {
    p.formatted[static_cast<std::size_t>(sim.ArgumentDrive)] = true;
  }
}

}  // namespace kavelo
