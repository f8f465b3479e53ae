// Marks of the program's start-up, for measuring it: when the environment
// variable KORVAL_CHRONO_DEMARRAGE holds the moment the program was started
// (nanoseconds of the real-time clock, as `date +%s%N` gives it), each mark
// writes "demarrage <milliseconds since then> <step>" on standard error;
// without it a mark does nothing.
#pragma once

namespace korval {

void marqueDemarrage(const char* etape);

}  // namespace korval
