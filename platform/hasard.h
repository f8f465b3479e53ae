// The pseudo-random generator: a standard engine, re-seeded from the clock on
// request; draws are uniform integers 0..n-1.
#pragma once

#include <random>

namespace korval {

class Hasard {
 public:
  Hasard() { reseme(); }
  // Seeds the engine from the high-resolution clock.
  void reseme();
  void reseme(std::uint32_t graine) { moteur_.seed(graine); }
  // Uniform in 0..n-1; 0 when n < 1.
  int tire(int n);

 private:
  std::mt19937 moteur_;
};

}  // namespace korval
