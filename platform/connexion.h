// Whether an internet connection is present: the system's own answer where Qt
// has a network-reachability backend for it (reachable means online), and
// otherwise whether a network interface other than the loopback is up.
#pragma once

#include <vector>

namespace korval {

// The state of one network interface, as the fallback reads it.
struct InterfaceReseau {
  bool active = false;  // up and running
  bool boucle = false;  // the loopback
};

// True when one interface other than the loopback is up.
bool interfaceHorsBoucle(const std::vector<InterfaceReseau>& interfaces);

// The machine's interfaces as they stand.
std::vector<InterfaceReseau> interfacesReseau();

// The connection state now: reachability when a backend knows it, else the
// fallback over the interfaces.
bool connexionInternet();

}  // namespace korval
