#include "tools/lint/index_entries.h"

#include <array>

namespace kavelo::lint {
namespace {

using K = EntryKind;

constexpr std::array<EntryInfo, 78> kEntries = {{
    {K::kFile, "title texts"},                      // 0
    {K::kText, "title prompt"},                     // 1
    {K::kFile, "main menu"},                        // 2
    {K::kFile, "lesson texts"},                     // 3
    {K::kFile, "farewell, first block"},            // 4
    {K::kFile, "farewell, second block"},           // 5
    {K::kFile, "computer picture, first part"},     // 6
    {K::kFile, "computer picture, second part"},    // 7
    {K::kFile, "keyboard picture"},                 // 8
    {K::kLabel, "key labels of lesson H"},          // 9
    {K::kText, "lesson F exercise prompt"},         // 10
    {K::kText, "lesson F exercise: right"},         // 11
    {K::kText, "lesson F exercise: try again"},     // 12
    {K::kText, "lesson F exercise: hint"},          // 13
    {K::kLabel, "key labels of lesson J"},          // 14
    {K::kLabel, "key labels of lesson K"},          // 15
    {K::kLabel, "key labels of lesson L"},          // 16
    {K::kLabel, "key labels of lesson M"},          // 17
    {K::kLabel, "key labels of lesson O"},          // 18
    {K::kLabel, "key labels of lesson P"},          // 19
    {K::kLabel, "key labels of lesson T"},          // 20
    {K::kLabel, "key labels of lesson U"},          // 21
    {K::kFile, "simulator data"},                   // 22
    {K::kFile, "title picture"},                    // 23
    {K::kFile, "picture of chapter F7"},            // 24
    {K::kText, "practice heading"},                 // 25
    {K::kFile, "diagram picture 1"},                // 26
    {K::kFile, "diagram picture 2"},                // 27
    {K::kFile, "chapter F1 text"},                  // 28
    {K::kSample, "sample date"},                    // 29
    {K::kSample, "sample time"},                    // 30
    {K::kText, "time dialog: error"},               // 31
    {K::kText, "time dialog: current time"},        // 32
    {K::kText, "time dialog: prompt"},              // 33
    {K::kText, "date dialog: error"},               // 34
    {K::kText, "date dialog: current date"},        // 35
    {K::kText, "date dialog: prompt"},              // 36
    {K::kFile, "picture of chapter F3"},            // 37
    {K::kFile, "chapter F3 text"},                  // 38
    {K::kCommand, "chapter F3 command 1"},          // 39
    {K::kCommand, "chapter F3 command 2"},          // 40
    {K::kFile, "picture of chapter F4"},            // 41
    {K::kFile, "chapter F4 text"},                  // 42
    {K::kCommand, "chapter F4 command 1"},          // 43
    {K::kCommand, "chapter F4 command 2"},          // 44
    {K::kCommand, "chapter F4 command 3"},          // 45
    {K::kCommand, "chapter F4 command 4"},          // 46
    {K::kFile, "chapter F5 text"},                  // 47
    {K::kCommand, "chapter F5 demonstration"},      // 48
    {K::kCommand, "chapter F5 command 1"},          // 49
    {K::kCommand, "chapter F5 command 2"},          // 50
    {K::kText, "chapter F5 diagram label 1"},       // 51
    {K::kText, "chapter F5 diagram label 2"},       // 52
    {K::kText, "chapter F5 diagram label 3"},       // 53
    {K::kFile, "chapter F6 text"},                  // 54
    {K::kText, "chapter F6 diagram label"},         // 55
    {K::kCommand, "chapter F6 command 1"},          // 56
    {K::kCommand, "chapter F6 command 2"},          // 57
    {K::kFile, "chapter F7 text"},                  // 58
    {K::kText, "chapter F7 diagram label"},         // 59
    {K::kCommand, "chapter F7 command"},            // 60
    {K::kFile, "picture of chapter F8"},            // 61
    {K::kFile, "chapter F8 text"},                  // 62
    {K::kCommand, "chapter F8 command 1"},          // 63
    {K::kCommand, "chapter F8 command 2"},          // 64
    {K::kCommand, "chapter F8 command 3"},          // 65
    {K::kText, "split-screen footer, piece 1"},     // 66
    {K::kText, "split-screen footer, piece 2"},     // 67
    {K::kText, "split-screen footer, piece 3"},     // 68
    {K::kFile, "simulator introduction"},           // 69
    {K::kText, "key help line, piece 1"},           // 70
    {K::kText, "key help line, piece 2"},           // 71
    {K::kText, "key help line, piece 3"},           // 72
    {K::kText, "key help line, piece 4"},           // 73
    {K::kText, "blinking request of lessons A-C"},  // 74
    {K::kFile, "road game data"},                   // 75
    {K::kUnshown, "not shown"},                     // 76
    {K::kUnshown, "not shown"},                     // 77
}};

}  // namespace

const EntryInfo& IndexEntry(int n) {
  return kEntries.at(static_cast<std::size_t>(n));
}

}  // namespace kavelo::lint
