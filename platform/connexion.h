// Whether an internet connection is present, read afresh at every question
// so that the game's one-second poll sees a change at its next tick: the
// answer of NetworkManager where it runs (it follows the network's changes),
// and otherwise a default route through a network interface, other than the
// loopback, that is up.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korval {

// The state of one network interface.
struct InterfaceReseau {
  bool active = false;  // up and running
  bool boucle = false;  // the loopback
  std::string nom;
};

// True when one interface other than the loopback is up.
bool interfaceHorsBoucle(const std::vector<InterfaceReseau>& interfaces);

// The interfaces that carry a default route in one of the kernel's routing
// tables as /proc/net shows them: `route` (IPv4) and `ipv6_route` (IPv6).
// Routes that are down or that reject their packets are left out.
std::vector<std::string> routesParDefautIPv4(std::string_view table);
std::vector<std::string> routesParDefautIPv6(std::string_view table);

// Connected without a network manager: a default route through an interface
// other than the loopback that is up. When no routing table could be read
// (`routes` empty), an interface other than the loopback that is up.
bool connexionLocale(const std::vector<InterfaceReseau>& interfaces,
                     const std::optional<std::vector<std::string>>& routes);

// Where the state is read; every reader is called at every question.
struct SourcesConnexion {
  // The network manager's answer (online or not); none when no manager runs
  // or when it cannot tell.
  std::function<std::optional<bool>()> gestionnaire;
  std::function<std::vector<InterfaceReseau>()> interfaces;
  // The interfaces that carry a default route; none when no routing table
  // can be read.
  std::function<std::optional<std::vector<std::string>>()> routes;
};

// The manager's answer when it has one, else `connexionLocale`.
bool etatConnexion(const SourcesConnexion& sources);

// The machine's interfaces as they stand.
std::vector<InterfaceReseau> interfacesReseau();

// The interfaces that carry a default route now; none when neither routing
// table can be read.
std::optional<std::vector<std::string>> routesParDefaut();

// The machine's sources: NetworkManager through Qt's backend for it (looked
// for once; the application object must exist), the interfaces and the
// routing tables.
SourcesConnexion sourcesSysteme();

// The connection state now, from the machine's sources.
bool connexionInternet();

}  // namespace korval
