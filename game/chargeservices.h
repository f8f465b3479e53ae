// The card sound (Qt Multimedia) and the connection state (Qt Network) are a
// module of their own beside the program, `korval_services.so`, checked and
// loaded as the browser's module is (verifiemodule.h), at the first sound or
// the first question about the connection, both after the table window's
// first frame: before that, their libraries (the audio server's client, its
// codecs, the network's) cost the program's start nothing.
#pragma once

#include <QString>
#include <functional>

namespace korval {

// Runs on the window's thread just before the module is loaded: its
// libraries may write the process's environment, which no other thread of
// the program may then be reading.
void avantChargementServices(std::function<void()> f);

// The connection state now (connexion.h), from the module; false, with a line
// on standard error the first time, when the module cannot be loaded.
bool connexionDuModule();

// Plays the wave file `fichier` as the card sound does (son.h), from the
// module; the system's beep, with a line on standard error the first time,
// when the module cannot be loaded.
void joueSonDuModule(const QString& fichier);

}  // namespace korval
