// The requests to end that come from outside the game's own buttons: the
// signals of a terminal, of `kill` or of the session's end (SIGINT, SIGTERM,
// SIGHUP), the session manager's end of the session, and the window manager's
// close request for the table window while a modal window of the game is open.
#pragma once

#include <functional>

class QObject;
class QWidget;

namespace korval {

// Catches SIGINT, SIGTERM and SIGHUP from now on, but for one that the program
// inherited as ignored (started by `nohup`, or in the background by a shell
// without job control): that one stays ignored, as its starter asked. Those
// caught and SIGALRM, which the delay below relies on, are unblocked: a
// parent's mask is inherited across exec. A first signal is noted and a byte
// written into a pipe; the program looks at the note. Should nothing take it
// up within 2 s while the process does nothing (a start-up blocked in a call
// that never returns), or within 10 s whatever it does (a main thread turning
// in a loop), the signal's default action ends the process; a second signal
// ends it at once. Called first thing, before the application object and
// before any thread, so that no
// moment of the start-up is left to a signal's default action (the process
// killed as it stands, a switched display left switched).
void captesignauxfin();
// A signal has come since `captesignauxfin`.
bool signalfinrecu();
// The same, for a caller that ends the program now when one has come: the
// signal is taken up, and its delay called off.
bool prendssignalfin();
// Once the application object exists: `surfin` runs on the message loop
// after a signal, at the loop's first pass for one that came before. The loop
// running it takes the signal up.
void ecoutesignauxfin(QObject& proprietaire, std::function<void()> surfin);

// The end of the session: the session manager's last word, which Qt turns
// into the application's quit event. `surfin` runs before Qt closes the
// windows.
void ecoutefinsession(QObject& application, std::function<void()> surfin);

// The window manager's close request for `fenetre` (its close box, the
// system's close keys) while a modal window of the program is open. Qt drops
// it then, the modal window blocking the others: a close asked for during a
// bubble was lost once the next question had opened. It is taken before Qt
// sees it, and `surfermeture` runs on the message loop. X11 only; elsewhere
// nothing is installed.
void ecoutefermeturebloquee(QWidget& fenetre, std::function<void()> surfermeture);

}  // namespace korval
