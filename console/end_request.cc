// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/end_request.h"

#include <atomic>

namespace kavelo {

namespace {

std::atomic<int> gRequest{0};
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler sets it");

}  // namespace

void RequestEnd(int signal) noexcept {
  int none = 0;
  gRequest.compare_exchange_strong(none, signal, std::memory_order_relaxed);
}

void ClearEndRequest() noexcept {
  gRequest.store(0, std::memory_order_relaxed);
}

void CheckEndRequest() {
  if (const int signal = gRequest.load(std::memory_order_relaxed); signal != 0) {
    throw EndRequested(signal);
  }
}

}  // namespace kavelo
