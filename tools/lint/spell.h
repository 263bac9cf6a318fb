// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Spell-checking the course's Polish, written without diacritics: a word passes when the
// Polish dictionary accepts it with some of its letters given back their diacritics, or
// when it is on the list of allowed words (DOS terms, key names, file names).
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "tools/lint/lint.h"

namespace kavelo::lint {

class Speller {
 public:
  // The Polish dictionary of the system, shared by all checks; loaded on first use.
  static Speller& Polish();
  ~Speller();

  // False when the build has no spell-checking library or the dictionary is not installed;
  // `Unavailable` then says why.
  bool Available() const;
  const std::string& Unavailable() const { return unavailable_; }
  // `word` is ASCII letters only.
  bool Accepts(const std::string& word);

 private:
  Speller();
  struct Dictionary;
  bool Known(const std::string& word);

  std::unique_ptr<Dictionary> dict_;
  std::string unavailable_;
  std::set<std::string> allowed_;  // in capitals
  std::map<std::string, bool> cache_;
};

// Checks the words of one CP437 text line and reports each unknown word at file:line.
void SpellCheckLine(Report& report, const std::string& file, int line, std::string_view text);

// Lines first..last of the file that index entry `entry` names.
void SpellCheckFile(const Course& course, Report& report, int entry, int first = 1,
                    int last = 1 << 30);

}  // namespace kavelo::lint
