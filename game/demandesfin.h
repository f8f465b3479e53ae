// The requests to end that come from outside the game's own buttons: the
// signals of a terminal, of `kill` or of the session's end (SIGINT, SIGTERM,
// SIGHUP) and the session manager's end of the session.
#pragma once

#include <functional>

class QObject;

namespace korval {

// Catches SIGINT, SIGTERM and SIGHUP from now on. A signal is only noted,
// and a byte written into a pipe; the program looks at the note. Called first
// thing, before the application object exists, so that no moment of the
// start-up is left to a signal's default action (the process killed as it
// stands, a switched display left switched).
void captesignauxfin();
// A signal has come since `captesignauxfin`.
bool signalfinrecu();
// Once the application object exists: `surfin` runs on the message loop
// after a signal, at the loop's first pass for one that came before.
void ecoutesignauxfin(QObject& proprietaire, std::function<void()> surfin);

// The end of the session: the session manager's last word, which Qt turns
// into the application's quit event. `surfin` runs before Qt closes the
// windows.
void ecoutefinsession(QObject& application, std::function<void()> surfin);

}  // namespace korval
