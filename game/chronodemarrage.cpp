/*
 * Writes start-up timing marks. The start moment is read once from the environment and cached, and
 * each mark prints the milliseconds elapsed since then on the real-time clock, flushing standard
 * error at once.
 */
#include "chronodemarrage.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace korval {

namespace {

long long maintenantNs() {
  timespec t{};
  clock_gettime(CLOCK_REALTIME, &t);
  return static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec;
}

// The start's moment, read once; 0: no marks.
long long debutNs() {
  static const long long debut = [] {
    const char* v = std::getenv("KORVAL_CHRONO_DEMARRAGE");
    // A missing or unparsable value gives 0, which turns every mark off.
    return v ? std::atoll(v) : 0LL;
  }();
  return debut;
}

}  // namespace

void marqueDemarrage(const char* etape) {
  const long long debut = debutNs();
  if (debut <= 0) return;
  std::fprintf(stderr, "demarrage %.1f %s\n", static_cast<double>(maintenantNs() - debut) / 1e6,
               etape);
  std::fflush(stderr);
}

}  // namespace korval
