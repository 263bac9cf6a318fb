// File entries of "I" whose files are still to be written. When your file lands in data/,
// remove its entry here: from then on the lint requires the file.
#include <algorithm>
#include <array>

#include "tools/lint/index_entries.h"

namespace kavelo::lint {
namespace {

constexpr std::array kPending = {
    24, 26, 27, 28, 37, 38, 41,  // chapters: pictures and texts
    42, 47, 54, 58, 61, 62,      //
};

}  // namespace

bool FileStillPending(int n) {
  return std::find(kPending.begin(), kPending.end(), n) != kPending.end();
}

}  // namespace kavelo::lint
