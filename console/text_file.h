// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The one open input file, read line by line from 128-byte records.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kavelo {

// The run-time error of a file that exists but cannot be read, from the system's error number:
// a device that is not there is "Disk not Ready", anything else "Disk Media Error".
int ReadFaultCode(int err);

class TextFile {
 public:
  static constexpr int kRecordSize = 128;
  static constexpr std::size_t kMaxLine = 255;

  explicit TextFile(std::string directory = ".") : directory_(std::move(directory)) {}
  ~TextFile() { CloseTextFile(); }
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  // The folder that stands for the current directory of drives A and B.
  void SetDirectory(std::string directory) { directory_ = std::move(directory); }
  const std::string& Directory() const { return directory_; }

  void OpenTextFile(std::string_view name);
  std::string ReadTextLine();
  bool TextFileAtEnd();
  void CloseTextFile();
  bool IsOpen() const { return fd_ >= 0; }

  // The path of the directory entry whose 8.3 name matches `name` without regard to case, a
  // link followed to what it leads to; none when there is no such entry. Bad names are
  // run-time errors, as for opening, and so is an entry that is no regular file in the end
  // (a folder, a FIFO, a device): "File not found" with what it is.
  static std::optional<std::string> FindFile(const std::string& directory, std::string_view name);

 private:
  bool NextByte(std::uint8_t& b);  // false at the end of the file
  bool PeekByte(std::uint8_t& b);
  bool FillRecord();

  std::string directory_;
  std::string name_;  // as the program asked for it, for the messages
  int fd_ = -1;
  std::array<std::uint8_t, kRecordSize> record_{};
  int recordLen_ = 0;  // bytes of the record in use (always 128 once read)
  int pos_ = 0;
  bool ended_ = false;  // no further record, or a Ctrl-Z was met
};

}  // namespace kavelo
