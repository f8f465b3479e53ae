// Letting the pending events run from inside a handler (what Windows
// programs did with ProcessMessages: the gradient button before its click's
// handler, the play loop's entry, a wait for a page). Every such pass goes
// through here, so that there is one place that knows a pass is under way:
// work that was only handed to the event loop and takes long (a step of the
// browser engine's start) then waits for the loop rather than hold the
// handler that made the pass, and a handler can tell whether something came
// before or after the click that started it.
//
// A pass is under way while the innermost thing running on the thread is a
// pass, not an event loop started inside it (a dialog's own loop, which waits
// for its user, counts as a loop). For the program's main thread only.
#pragma once

#include <QEventLoop>
#include <QObject>
#include <cstdint>
#include <functional>

namespace korval {

// A stretch of a handler that lets the pending events run, marked while it
// lives: one pass, however many times the events run inside it (a wait that
// runs them until something comes is one pass).
class PasseEvenements {
 public:
  PasseEvenements();
  ~PasseEvenements();
  PasseEvenements(const PasseEvenements&) = delete;
  PasseEvenements& operator=(const PasseEvenements&) = delete;

  // Its number among the passes started (see numeropasse).
  std::uint64_t numero() const { return numero_; }

 private:
  std::uint64_t numero_;
};

// Runs the pending events once (QCoreApplication::processEvents with
// `drapeaux`, for `ms` milliseconds at most when given) as a pass; returns
// the pass's number.
std::uint64_t laissepasser(QEventLoop::ProcessEventsFlags drapeaux = QEventLoop::AllEvents,
                           int ms = -1);

// A handler's pass is under way on this thread, and no event loop was
// started inside it since.
bool passeencours();

// The number of passes started so far on this thread: what happens once pass
// n has started reads at least n, what happened before it less.
std::uint64_t numeropasse();

// `f` is called from the event loop (the main one or a dialog's) once the
// events run again outside any pass; never when `contexte` has gone. For work
// that must not run inside a pass: a caller inside one hands it here.
void apreslespasses(QObject* contexte, std::function<void()> f);

}  // namespace korval
