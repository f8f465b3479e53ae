// The millisecond clock and the tick count of the card moves: milliseconds of
// a monotonic clock as 32-bit unsigned values, which wrap every 49.7 days as
// Windows' did; callers take differences in 32 bits.
#pragma once

#include <cstdint>

namespace korval {

std::uint32_t horlogems();

// Sleeps until `horlogems()` reaches `echeance` (compared in 32 bits, so
// across the wrap); returns at once when it has. The thread sleeps: nothing
// else runs on it meanwhile, and it uses no processor time.
void attendsjusqua(std::uint32_t echeance);

}  // namespace korval
