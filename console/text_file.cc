// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/text_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "console/ascii.h"
#include "console/end_request.h"
#include "console/run_time_error.h"

namespace kavelo {

namespace {

constexpr std::uint8_t kCtrlZ = 26;

struct ShortName {
  std::string base, ext;  // in capitals
};

// The 8.3 name a program asks for, cut as the runtime cuts it.
std::optional<ShortName> ParseRequested(std::string_view name) {
  for (const char c : name) {
    if (static_cast<unsigned char>(c) < 32) throw RunTimeError(kBadFileNumber);
  }
  if (name.size() >= 2 && name[1] == ':') {
    const char d = static_cast<char>(AsciiUpper(name.substr(0, 1))[0]);
    // Drives A and B both stand for the program's folder; there are no others.
    if (d != 'A' && d != 'B') return std::nullopt;
    name.remove_prefix(2);
  }
  if (!name.empty() && name[0] == '.') throw RunTimeError(kBadFileNumber);
  ShortName n;
  const auto dot = name.find('.');
  if (dot == std::string_view::npos) {
    n.base = AsciiUpper(name.substr(0, 8));
    if (name.size() > 8) n.ext = AsciiUpper(name.substr(8, 3));
  } else {
    if (dot > 8) throw RunTimeError(kBadFileNumber);
    n.base = AsciiUpper(name.substr(0, dot));
    n.ext = AsciiUpper(name.substr(dot + 1, 3));
  }
  if (n.base.empty()) return std::nullopt;
  return n;
}

// A directory entry's own 8.3 name; entries that are no 8.3 name are never found.
std::optional<ShortName> ParseEntry(std::string_view name) {
  const auto dot = name.find('.');
  ShortName n;
  if (dot == std::string_view::npos) {
    if (name.empty() || name.size() > 8) return std::nullopt;
    n.base = AsciiUpper(name);
  } else {
    if (dot == 0 || dot > 8 || name.size() - dot - 1 > 3) return std::nullopt;
    if (name.find('.', dot + 1) != std::string_view::npos) return std::nullopt;
    n.base = AsciiUpper(name.substr(0, dot));
    n.ext = AsciiUpper(name.substr(dot + 1));
  }
  return n;
}

// What a name stands for when it is no regular file: the user sees why a file that is there
// counts as missing.
std::string NotAFile(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder, not a file";
  if (S_ISFIFO(mode)) return "a FIFO, not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device, not a file";
  if (S_ISSOCK(mode)) return "a socket, not a file";
  return "not a file";
}

}  // namespace

int ReadFaultCode(int err) {
  switch (err) {
    case ENXIO:
    case ENODEV:
#ifdef ENOMEDIUM  // Linux's "no medium found"
    case ENOMEDIUM:
#endif
    case EAGAIN:
      return kDiskNotReady;
    default:
      return kDiskMediaError;
  }
}

std::optional<std::string> TextFile::FindFile(const std::string& directory, std::string_view name) {
  const auto want = ParseRequested(name);
  if (!want) return std::nullopt;
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(directory.c_str()), closedir);
  if (!dir) {
    const int err = errno;
    throw RunTimeError(ReadFaultCode(err), std::string(name), std::strerror(err));
  }
  std::vector<std::string> hits;
  std::vector<std::pair<std::string, std::string>> refused;  // path, what it is
  while (const dirent* e = readdir(dir.get())) {
    const auto have = ParseEntry(e->d_name);
    if (!have || have->base != want->base || have->ext != want->ext) continue;
    const std::string path = directory + "/" + e->d_name;
    // Links are followed, as anywhere: a folder made of links (cp -rs, stow) is a course.
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) {
      const int err = errno;
      if (err == ENOENT || err == ELOOP || err == ENOTDIR) {
        refused.emplace_back(path, "a link that leads nowhere");
      } else {
        hits.push_back(path);  // the open then tells why it cannot be read
      }
    } else if (S_ISREG(st.st_mode)) {
      hits.push_back(path);
    } else {
      refused.emplace_back(path, NotAFile(st.st_mode));
    }
  }
  if (!hits.empty()) {
    std::sort(hits.begin(), hits.end());  // the same choice every time when two cases coexist
    return hits.front();
  }
  if (refused.empty()) return std::nullopt;
  std::sort(refused.begin(), refused.end());
  throw RunTimeError(kFileNotFound, std::string(name), refused.front().second);
}

void TextFile::OpenTextFile(std::string_view name) {
  if (IsOpen()) throw RunTimeError(kFileAlreadyOpen, std::string(name));
  std::optional<std::string> path;
  try {
    path = FindFile(directory_, name);
  } catch (const RunTimeError& e) {
    throw RunTimeError(e.code(), std::string(name), e.note());
  }
  if (!path) throw RunTimeError(kFileNotFound, std::string(name));
  // The entry may have changed since the look-up: whatever is no regular file now is refused
  // by fstat. Non-blocking, so that a FIFO put there meanwhile cannot hold the open.
  fd_ = open(path->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd_ < 0) {
    const int err = errno;
    if (err == ENOENT || err == ELOOP) throw RunTimeError(kFileNotFound, std::string(name));
    // The system's reason tells a refused permission from a damaged diskette.
    throw RunTimeError(ReadFaultCode(err), std::string(name), std::strerror(err));
  }
  struct stat st {};
  if (fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    const mode_t mode = st.st_mode;
    CloseTextFile();
    throw RunTimeError(kFileNotFound, std::string(name), NotAFile(mode));
  }
  name_ = std::string(name);
  ended_ = false;
  pos_ = 0;
  recordLen_ = 0;
  if (!FillRecord()) ended_ = true;
}

void TextFile::CloseTextFile() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  ended_ = false;
  pos_ = recordLen_ = 0;
}

bool TextFile::FillRecord() {
  // A huge file can take long to read (a line sought through gigabytes of bytes 0): an end
  // asked for meanwhile is not kept waiting for it.
  CheckEndRequest();
  int got = 0;
  while (got < kRecordSize) {
    const ssize_t r = read(fd_, record_.data() + got, static_cast<std::size_t>(kRecordSize - got));
    if (r < 0) {
      const int err = errno;
      if (err == EINTR) continue;
      throw RunTimeError(ReadFaultCode(err), name_, std::strerror(err));
    }
    if (r == 0) break;
    got += static_cast<int>(r);
  }
  if (got == 0) return false;
  std::fill(record_.begin() + got, record_.end(), std::uint8_t{0});
  recordLen_ = kRecordSize;
  pos_ = 0;
  return true;
}

bool TextFile::PeekByte(std::uint8_t& b) {
  if (ended_) return false;
  if (pos_ >= recordLen_ && !FillRecord()) {
    ended_ = true;
    return false;
  }
  b = record_[static_cast<std::size_t>(pos_)];
  if (b == kCtrlZ) {
    ended_ = true;
    return false;
  }
  return true;
}

bool TextFile::NextByte(std::uint8_t& b) {
  if (!PeekByte(b)) return false;
  ++pos_;
  return true;
}

bool TextFile::TextFileAtEnd() {
  if (!IsOpen()) throw RunTimeError(kBadFileNumber);
  std::uint8_t b = 0;
  return !PeekByte(b);
}

std::string TextFile::ReadTextLine() {
  if (!IsOpen()) throw RunTimeError(kBadFileNumber);
  if (TextFileAtEnd()) throw RunTimeError(kInputPastEnd);
  std::string line;
  bool afterLineFeed = false;
  std::uint8_t b = 0;
  while (line.size() < kMaxLine && NextByte(b)) {
    if (b == 0) continue;
    if (b == 13 && !afterLineFeed) {
      std::uint8_t next = 0;
      if (PeekByte(next) && next == 10) ++pos_;
      break;
    }
    afterLineFeed = b == 10;
    line += static_cast<char>(b);
  }
  return line;
}

}  // namespace kavelo
