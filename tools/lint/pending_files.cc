// File entries of "I" whose files are still to be written. When your file lands in data/,
// remove its entry here: from then on the lint requires the file.
#include <algorithm>
#include <array>

#include "tools/lint/index_entries.h"

namespace kavelo::lint {
namespace {

constexpr std::array<int, 0> kPending{};

}  // namespace

bool FileStillPending(int n) {
  return std::find(kPending.begin(), kPending.end(), n) != kPending.end();
}

}  // namespace kavelo::lint
