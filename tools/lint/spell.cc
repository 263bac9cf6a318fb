// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/lint/spell.h"

#include <sys/stat.h>

#include <array>
#include <cstdint>
#include <vector>

#include "console/ascii.h"
#include "tools/lint/layout.h"

#ifdef KAVELO_HAVE_HUNSPELL
#include <hunspell/hunspell.hxx>
#endif

namespace kavelo::lint {

extern const char* const kAllowedWords;  // allowed_words.txt, built in

namespace {

// Debian's Polish dictionary.
constexpr const char* kDictionaryBase[] = {"/usr/share/hunspell/pl_PL", "/usr/share/myspell/pl_PL"};

// More variants than this: ask the dictionary for suggestions instead.
constexpr std::size_t kMaxVariants = 512;

bool IsAsciiLetter(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
// CP437's accented letters: the course writes Polish without them.
bool IsForeignLetter(unsigned char c) {
  return (c >= 128 && c <= 154) || (c >= 160 && c <= 165);
}
bool IsDigit(unsigned char c) {
  return c >= '0' && c <= '9';
}

// The Polish letters with diacritics: each with the plain letter the course writes for it and
// its ISO 8859-2 code (the encoding of Debian's dictionary).
struct PolishLetter {
  char32_t letter;
  char plain;
  unsigned char latin2;
};
constexpr std::array<PolishLetter, 18> kPolishLetters = {{
    {U'ą', 'a', 0xB1},
    {U'ć', 'c', 0xE6},
    {U'ę', 'e', 0xEA},
    {U'ł', 'l', 0xB3},
    {U'ń', 'n', 0xF1},
    {U'ó', 'o', 0xF3},
    {U'ś', 's', 0xB6},
    {U'ż', 'z', 0xBF},
    {U'ź', 'z', 0xBC},
    {U'Ą', 'A', 0xA1},
    {U'Ć', 'C', 0xC6},
    {U'Ę', 'E', 0xCA},
    {U'Ł', 'L', 0xA3},
    {U'Ń', 'N', 0xD1},
    {U'Ó', 'O', 0xD3},
    {U'Ś', 'S', 0xA6},
    {U'Ż', 'Z', 0xAF},
    {U'Ź', 'Z', 0xAC},
}};

// Each ASCII letter and what it may have been before it lost its diacritics.
// (Unused in a build without the dictionary library.)
[[maybe_unused]] std::vector<char32_t> Restorations(char c) {
  std::vector<char32_t> v = {static_cast<char32_t>(static_cast<unsigned char>(c))};
  for (const auto& p : kPolishLetters) {
    if (p.plain == c) v.push_back(p.letter);
  }
  return v;
}

// Back to plain letters: for comparing a suggestion with the word as written.
[[maybe_unused]] char Fold(char32_t cp) {
  for (const auto& p : kPolishLetters) {
    if (p.letter == cp) return p.plain;
  }
  return cp < 128 ? static_cast<char>(cp) : '?';
}

void AppendUtf8(std::string& s, char32_t cp) {
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

[[maybe_unused]] std::vector<char32_t> DecodeWord(const std::string& s, bool utf8) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      out.push_back(b);
    } else if (utf8) {
      if ((b & 0xE0) == 0xC0 && i + 1 < s.size()) {
        out.push_back(((b & 0x1F) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3F));
        ++i;
      } else {
        out.push_back(U'?');
      }
    } else {
      char32_t cp = U'?';
      for (const auto& p : kPolishLetters) {
        if (p.latin2 == b) cp = p.letter;
      }
      out.push_back(cp);
    }
  }
  return out;
}

}  // namespace

struct Speller::Dictionary {
#ifdef KAVELO_HAVE_HUNSPELL
  Dictionary(const std::string& aff, const std::string& dic) : h(aff.c_str(), dic.c_str()) {
    const std::string enc = h.get_dict_encoding();
    utf8 = enc == "UTF-8" || enc == "utf-8";
  }
  Hunspell h;
#endif
  bool utf8 = false;

  std::string Encode(const std::vector<char32_t>& word) const {
    std::string s;
    for (char32_t cp : word) {
      if (cp < 0x80) {
        s += static_cast<char>(cp);
      } else if (utf8) {
        AppendUtf8(s, cp);
      } else {
        for (const auto& p : kPolishLetters) {
          if (p.letter == cp) s += static_cast<char>(p.latin2);
        }
      }
    }
    return s;
  }
};

Speller& Speller::Polish() {
  static Speller speller;
  return speller;
}

Speller::Speller() {
  std::string_view list = kAllowedWords;
  while (!list.empty()) {
    const auto nl = list.find('\n');
    std::string_view line = list.substr(0, nl);
    list = nl == std::string_view::npos ? std::string_view{} : list.substr(nl + 1);
    if (const auto hash = line.find('#'); hash != std::string_view::npos) {
      line = line.substr(0, hash);
    }
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.remove_suffix(1);
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    if (!line.empty()) allowed_.insert(AsciiUpper(line));
  }
#ifdef KAVELO_HAVE_HUNSPELL
  for (const char* base : kDictionaryBase) {
    const std::string aff = std::string(base) + ".aff", dic = std::string(base) + ".dic";
    struct stat st {};
    if (stat(aff.c_str(), &st) == 0 && stat(dic.c_str(), &st) == 0) {
      dict_ = std::make_unique<Dictionary>(aff, dic);
      return;
    }
  }
  unavailable_ = "the Polish dictionary (hunspell-pl, " + std::string(kDictionaryBase[0]) +
                 ".dic) is not installed";
#else
  unavailable_ = "the lint was built without hunspell";
#endif
}

Speller::~Speller() = default;

bool Speller::Available() const {
  return dict_ != nullptr;
}

bool Speller::Accepts(const std::string& word) {
  if (allowed_.count(AsciiUpper(word))) return true;
  if (!dict_) return true;
  auto it = cache_.find(word);
  if (it == cache_.end()) it = cache_.emplace(word, Known(word)).first;
  return it->second;
}

bool Speller::Known(const std::string& word) {
#ifdef KAVELO_HAVE_HUNSPELL
  std::vector<std::vector<char32_t>> options;
  std::size_t variants = 1;
  for (char c : word) {
    options.push_back(Restorations(c));
    variants *= options.back().size();
  }
  if (variants <= kMaxVariants) {
    std::vector<std::size_t> pick(options.size(), 0);
    std::vector<char32_t> v(options.size());
    for (std::size_t n = 0; n < variants; ++n) {
      for (std::size_t i = 0; i < options.size(); ++i) v[i] = options[i][pick[i]];
      if (dict_->h.spell(dict_->Encode(v))) return true;
      for (std::size_t i = 0; i < pick.size(); ++i) {  // the next combination
        if (++pick[i] < options[i].size()) break;
        pick[i] = 0;
      }
    }
    return false;
  }
  // A long word with many candidates: the dictionary's suggestions restore diacritics too.
  if (dict_->h.spell(word)) return true;
  for (const std::string& s : dict_->h.suggest(word)) {
    std::string folded;
    for (char32_t cp : DecodeWord(s, dict_->utf8)) folded += Fold(cp);
    if (folded == word) return true;
  }
  return false;
#else
  (void)word;
  return true;
#endif
}

void SpellCheckLine(Report& report, const std::string& file, int line, std::string_view text) {
  Speller& sp = Speller::Polish();
  if (!sp.Available()) {
    const std::string notice = "spell check skipped: " + sp.Unavailable();
    bool seen = false;
    for (const auto& n : report.Notices()) seen = seen || n == notice;
    if (!seen) report.Notice(notice);
  }
  auto at = [&](std::size_t i) -> unsigned char {
    return i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
  };
  auto nameChar = [](unsigned char c) {
    return IsAsciiLetter(c) || IsDigit(c) || c == '*' || c == '?';
  };
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = at(i);
    if (!IsAsciiLetter(c) && !IsForeignLetter(c)) {
      ++i;
      continue;
    }
    std::size_t j = i;
    bool foreign = false;
    while (j < text.size() && (IsAsciiLetter(at(j)) || IsForeignLetter(at(j)))) {
      foreign = foreign || IsForeignLetter(at(j));
      ++j;
    }
    const std::string word(text.substr(i, j - i));
    const unsigned char before = i > 0 ? at(i - 1) : 0;
    const unsigned char after = at(j);
    const bool fileName =
        (after == '.' && nameChar(at(j + 1))) || (before == '.' && i >= 2 && nameChar(at(i - 2)));
    const bool skip = word.size() < 2 || IsDigit(before) || IsDigit(after) || fileName ||
                      before == '*' || before == '?' || after == '*' || after == '?' ||
                      before == '/' || before == '\\' || after == '\\';
    if (foreign) {
      report.Add(file, line,
                 "'" + word +
                     "' has a letter outside plain ASCII; write Polish without "
                     "diacritics");
    } else if (!skip && !sp.Accepts(word)) {
      report.Add(file, line, "unknown word '" + word + "'");
    }
    i = j;
  }
}

void SpellCheckFile(const Course& course, Report& report, int entry, int first, int last) {
  const auto* lines = FileOfEntry(course, entry);
  if (!lines) return;
  const std::string& name = course.Index()[static_cast<std::size_t>(entry)];
  for (int n = first; n <= last && n <= static_cast<int>(lines->size()); ++n) {
    SpellCheckLine(report, name, n, (*lines)[static_cast<std::size_t>(n - 1)]);
  }
}

}  // namespace kavelo::lint
