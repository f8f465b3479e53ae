// Waiting in a test for an event (a window mapped, a picture on the screen, a file
// written, a process ended) rather than sleeping a fixed time: the condition is tried
// until it holds, under a guard against a hang. The guard is no speed figure: make it
// at least five times what the event takes on an idle machine, so that a busy machine
// makes the wait longer, never the test fail.
#pragma once

#include <functional>

namespace korval::test {

// Tries `condition` every `pas` ms until it holds (true) or `garde` ms have passed
// (false, once it has been tried a last time). Between tries it runs the Qt event
// loop when the process has an application object, so that its own windows and
// timers go on.
bool attendsQue(const std::function<bool()>& condition, int garde, int pas = 50);

}  // namespace korval::test
