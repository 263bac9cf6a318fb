// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/lint/lint.h"

#include <algorithm>
#include <utility>

#include "console/ascii.h"
#include "console/run_time_error.h"
#include "console/text_file.h"

namespace kavelo::lint {
namespace {

struct Registered {
  std::string name;
  CheckFunction check;
};

std::vector<Registered>& Registry() {
  static std::vector<Registered> checks;
  return checks;
}

}  // namespace

std::string Format(const Problem& p) {
  if (p.line <= 0) return p.file + ": " + p.text;
  return p.file + ":" + std::to_string(p.line) + ": " + p.text;
}

Course::Course(std::string directory) : directory_(std::move(directory)) {}
Course::~Course() = default;

const std::vector<std::string>* Course::Lines(std::string_view name) const {
  const std::string key = AsciiUpper(name);
  auto it = cache_.find(key);
  if (it == cache_.end()) {
    std::optional<std::vector<std::string>> lines;
    try {
      // Only names the look-up itself accepts; a drive prefix or a long name that the
      // runtime would cut is no name of a course file.
      if (name.find(':') == std::string_view::npos &&
          TextFile::FindFile(directory_, name).has_value()) {
        TextFile f(directory_);
        f.OpenTextFile(name);
        lines.emplace();
        while (!f.TextFileAtEnd()) lines->push_back(f.ReadTextLine());
        f.CloseTextFile();
      }
    } catch (const RunTimeError&) {
      lines.reset();
    }
    it = cache_.emplace(key, std::move(lines)).first;
  }
  return it->second ? &*it->second : nullptr;
}

const std::vector<std::string>& Course::Index() const {
  if (!index_) {
    index_.emplace();
    if (const auto* lines = Lines(kIndexFileName)) {
      indexLines_ = static_cast<int>(lines->size());
      for (int i = 0; i < kIndexEntries; ++i) {
        if (i < indexLines_) {
          index_->push_back((*lines)[i]);
        } else {
          index_->push_back(lines->empty() ? std::string() : lines->back());
        }
      }
    }
  }
  return *index_;
}

int Course::IndexLinesInFile() const {
  Index();
  return indexLines_;
}

void Report::Add(std::string file, int line, std::string text) {
  problems_.push_back({std::move(file), line, std::move(text)});
}

void Report::AddEntry(int entry, const std::string& text) {
  Add("I", entry + 1, "entry " + std::to_string(entry) + ": " + text);
}

RegisterCheck::RegisterCheck(const char* name, CheckFunction check) {
  Registry().push_back({name, check});
}

Report RunChecks(const Course& course) {
  std::vector<Registered> checks = Registry();
  std::sort(checks.begin(), checks.end(),
            [](const Registered& a, const Registered& b) { return a.name < b.name; });
  Report report;
  for (const auto& c : checks) c.check(course, report);
  return report;
}

}  // namespace kavelo::lint
