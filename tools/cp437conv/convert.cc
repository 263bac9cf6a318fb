// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/cp437conv/convert.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "console/cp437.h"
#include "console/text_console.h"

namespace kavelo::tools {
namespace {

// Codes that `Print` acts on instead of showing, the end-of-text mark and code 0: a file may
// not carry them.
bool ActsInText(std::uint8_t code) {
  return code == 0 || code == 26 || PrintActsOn(code);
}

std::string Describe(char32_t cp) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
  std::string s = buf;
  if (cp >= 0x20 && cp != 0x7F && !(cp >= 0x80 && cp < 0xA0)) s += " '" + cp437::Utf8(cp) + "'";
  return s;
}

// Decodes one UTF-8 sequence at `i`; none (and `i` past the bad byte) when it is malformed.
std::optional<char32_t> Decode(std::string_view s, std::size_t& i) {
  auto b = static_cast<unsigned char>(s[i++]);
  if (b < 0x80) return b;
  int extra = b >= 0xF0 && b < 0xF5 ? 3 : b >= 0xE0 ? 2 : b >= 0xC2 && b < 0xE0 ? 1 : -1;
  if (extra < 0 || b >= 0xF5) return std::nullopt;
  char32_t cp = b & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size()) return std::nullopt;
    auto c = static_cast<unsigned char>(s[i]);
    if ((c & 0xC0) != 0x80) return std::nullopt;
    cp = (cp << 6) | (c & 0x3F);
    ++i;
  }
  static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) return std::nullopt;
  return cp;
}

}  // namespace

ConvertResult ConvertToCp437(std::string_view utf8) {
  ConvertResult r;
  int line = 1;
  std::string problems;  // of the current line
  auto note = [&](const std::string& p) {
    if (!problems.empty()) problems += "; ";
    problems += p;
  };
  auto endLine = [&] {
    if (!problems.empty()) r.errors.push_back(std::to_string(line) + ": " + problems);
    problems.clear();
    ++line;
  };
  for (std::size_t i = 0; i < utf8.size();) {
    if (utf8[i] == '\n' || (utf8[i] == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n')) {
      i += utf8[i] == '\r' ? 2 : 1;
      r.bytes += "\r\n";
      endLine();
      continue;
    }
    std::optional<char32_t> cp = Decode(utf8, i);
    if (!cp) {
      note("malformed UTF-8");
      continue;
    }
    std::optional<std::uint8_t> code;
    // Below 32 and 127 the source means the control character itself, never a glyph.
    if (*cp >= 0x20 && *cp != 0x7F) code = cp437::FromUnicode(*cp);
    if (!code) {
      note(*cp < 0x20 || *cp == 0x7F ? "control character " + Describe(*cp)
                                     : "character " + Describe(*cp) + " has no CP437 code");
    } else if (ActsInText(*code)) {
      note(
          "character " + Describe(*cp) + " is CP437 code " + std::to_string(*code) +
          (*code == 26 ? ", the end-of-text mark" : ", which printing acts on instead of showing"));
    } else {
      r.bytes += static_cast<char>(*code);
    }
  }
  // A last line without its line end still gets one: every line of a course file ends in CR LF.
  if (!utf8.empty() && utf8.back() != '\n') {
    r.bytes += "\r\n";
    endLine();
  }
  r.bytes += '\x1a';
  return r;
}

std::optional<std::string> BadDiskName(std::string_view name) {
  if (name.empty()) return "empty name";
  std::size_t dot = name.find('.');
  std::string_view base = name.substr(0, dot);
  std::string_view ext = dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
  if (base.empty()) return "name starts with a dot";
  if (base.size() > 8) return "more than 8 characters before the dot";
  if (dot != std::string_view::npos && ext.empty()) return "empty extension";
  if (ext.size() > 3) return "extension longer than 3 characters";
  for (std::size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    bool ok = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
              (c == '.' && i == dot) ||
              std::string_view("_-$~!#%&'(){}@^`").find(c) != std::string_view::npos;
    if (!ok) return "character not allowed in a DOS file name";
  }
  return std::nullopt;
}

std::optional<std::string> ReadSource(const std::string& path, std::string& text) {
  text.clear();
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (ec) return ec.message();
  if (std::filesystem::is_directory(status)) return "is a folder, not a file";
  if (!std::filesystem::is_regular_file(status)) return "not a regular file";
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::strerror(errno);
  try {
    in.exceptions(std::ios::badbit);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } catch (const std::ios_base::failure&) {
    text.clear();
    return "cannot be read";
  }
  return std::nullopt;
}

}  // namespace kavelo::tools
