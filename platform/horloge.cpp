#include "horloge.h"

#include <chrono>

namespace korval {

std::uint32_t horlogems() {
  using namespace std::chrono;
  const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  return static_cast<std::uint32_t>(ms);
}

}  // namespace korval
