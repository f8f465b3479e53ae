/*
 * Seeds the engine from the clock count and draws uniform integers below n.
 */
#include "hasard.h"

#include <chrono>

namespace korval {

void Hasard::reseme() {
  const auto t = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  // Both 32-bit halves of the clock count feed the seed.
  std::seed_seq graine{static_cast<std::uint32_t>(t), static_cast<std::uint32_t>(t >> 32)};
  moteur_.seed(graine);
}

int Hasard::tire(int n) {
  if (n < 1) return 0;
  return std::uniform_int_distribution<int>(0, n - 1)(moteur_);
}

}  // namespace korval
