// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// cp437conv OUTDIR SOURCE...: writes each UTF-8 course source into OUTDIR under its own
// name as CP437 text with CR LF line ends and a final Ctrl-Z. Nothing is written unless
// every source converts.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "console/ascii.h"
#include "tools/cp437conv/convert.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: cp437conv OUTDIR SOURCE...\n";
    return 2;
  }
  const fs::path outDir = argv[1];
  bool failed = false;
  std::map<std::string, std::string> byName;  // upper-case name -> source path
  std::vector<std::pair<fs::path, std::string>> outputs;
  for (int a = 2; a < argc; ++a) {
    const std::string src = argv[a];
    const std::string name = fs::path(src).filename().string();
    if (auto why = kavelo::tools::BadDiskName(name)) {
      std::cerr << src << ": not a DOS file name: " << *why << "\n";
      failed = true;
      continue;
    }
    auto [it, fresh] = byName.emplace(kavelo::AsciiUpper(name), src);
    if (!fresh) {
      std::cerr << src << ": same name as " << it->second << " (case does not count on the disk)\n";
      failed = true;
      continue;
    }
    std::string text;
    if (auto why = kavelo::tools::ReadSource(src, text)) {
      std::cerr << src << ": cannot read: " << *why << "\n";
      failed = true;
      continue;
    }
    kavelo::tools::ConvertResult r = kavelo::tools::ConvertToCp437(text);
    for (const std::string& e : r.errors) std::cerr << src << ":" << e << "\n";
    if (!r.errors.empty()) {
      failed = true;
      continue;
    }
    outputs.emplace_back(outDir / name, std::move(r.bytes));
  }
  if (failed) return 1;
  std::error_code ec;
  fs::create_directories(outDir, ec);
  for (const auto& [path, bytes] : outputs) {
    fs::path tmp = path;
    tmp += ".tmp";
    {
      std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      if (!out) {
        std::cerr << tmp.string() << ": cannot write\n";
        return 1;
      }
    }
    fs::rename(tmp, path, ec);
    if (ec) {
      std::cerr << path.string() << ": " << ec.message() << "\n";
      return 1;
    }
  }
  return 0;
}
