#include "horloge.h"

#include <chrono>
#include <thread>

namespace korval {

std::uint32_t horlogems() {
  using namespace std::chrono;
  const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  return static_cast<std::uint32_t>(ms);
}

void attendsjusqua(std::uint32_t echeance) {
  using namespace std::chrono;
  for (;;) {
    const auto reste = static_cast<std::int32_t>(echeance - horlogems());
    if (reste <= 0) return;
    // Most of the time in one sleep; the last millisecond in short ones, so
    // that the clock is read within its millisecond.
    if (reste > 1)
      std::this_thread::sleep_for(milliseconds(reste - 1));
    else
      std::this_thread::sleep_for(microseconds(200));
  }
}

}  // namespace korval
