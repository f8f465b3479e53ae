#include "connexion.h"

#include <QFile>
#include <QNetworkInformation>
#include <QNetworkInterface>
#include <algorithm>
#include <charconv>

namespace korval {

namespace {

// Route flags of the kernel's tables.
constexpr unsigned long kRouteActive = 0x0001;   // RTF_UP
constexpr unsigned long kRouteRejette = 0x0200;  // RTF_REJECT
// A routing table is a few lines per route: more than this is not one.
constexpr qint64 kTailleMaxTable = 1 << 20;

std::vector<std::string_view> mots(std::string_view ligne) {
  std::vector<std::string_view> r;
  size_t i = 0;
  while (i < ligne.size()) {
    while (i < ligne.size() && (ligne[i] == ' ' || ligne[i] == '\t')) ++i;
    const size_t debut = i;
    while (i < ligne.size() && ligne[i] != ' ' && ligne[i] != '\t') ++i;
    if (i > debut) r.push_back(ligne.substr(debut, i - debut));
  }
  return r;
}

// Calls `f` with the words of each line of `table`.
template <class F>
void parLigne(std::string_view table, F f) {
  while (!table.empty()) {
    const size_t fin = std::min(table.find('\n'), table.size());
    f(mots(table.substr(0, fin)));
    table.remove_prefix(std::min(fin + 1, table.size()));
  }
}

bool zeros(std::string_view hex) {
  return !hex.empty() && std::all_of(hex.begin(), hex.end(), [](char c) { return c == '0'; });
}

// The flags of a route that carries packets: up and not rejecting.
bool routeOuverte(std::string_view drapeaux) {
  unsigned long d = 0;
  const auto [fin, erreur] =
      std::from_chars(drapeaux.data(), drapeaux.data() + drapeaux.size(), d, 16);
  return erreur == std::errc() && fin == drapeaux.data() + drapeaux.size() &&
         (d & kRouteActive) != 0 && (d & kRouteRejette) == 0;
}

std::optional<std::string> litTable(const char* chemin) {
  QFile f(QString::fromLatin1(chemin));
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  return f.read(kTailleMaxTable).toStdString();
}

}  // namespace

bool interfaceHorsBoucle(const std::vector<InterfaceReseau>& interfaces) {
  for (const auto& i : interfaces)
    if (i.active && !i.boucle) return true;
  return false;
}

std::vector<std::string> routesParDefautIPv4(std::string_view table) {
  // Iface Destination Gateway Flags RefCnt Use Metric Mask ...; a header line first.
  std::vector<std::string> r;
  parLigne(table, [&r](const std::vector<std::string_view>& m) {
    if (m.size() >= 8 && zeros(m[1]) && zeros(m[7]) && routeOuverte(m[3])) r.emplace_back(m[0]);
  });
  return r;
}

std::vector<std::string> routesParDefautIPv6(std::string_view table) {
  // Destination, its prefix length, source, its length, next hop, metric,
  // reference count, use, flags, interface.
  std::vector<std::string> r;
  parLigne(table, [&r](const std::vector<std::string_view>& m) {
    if (m.size() >= 10 && m[0].size() == 32 && zeros(m[0]) && zeros(m[1]) && routeOuverte(m[8]))
      r.emplace_back(m[9]);
  });
  return r;
}

bool connexionLocale(const std::vector<InterfaceReseau>& interfaces,
                     const std::optional<std::vector<std::string>>& routes) {
  if (!routes) return interfaceHorsBoucle(interfaces);
  for (const auto& i : interfaces)
    if (i.active && !i.boucle && std::find(routes->begin(), routes->end(), i.nom) != routes->end())
      return true;
  return false;
}

bool etatConnexion(const SourcesConnexion& sources) {
  if (sources.gestionnaire)
    if (const std::optional<bool> g = sources.gestionnaire()) return *g;
  return connexionLocale(sources.interfaces ? sources.interfaces() : std::vector<InterfaceReseau>{},
                         sources.routes ? sources.routes() : std::nullopt);
}

std::vector<InterfaceReseau> interfacesReseau() {
  std::vector<InterfaceReseau> l;
  for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
    const auto f = i.flags();
    l.push_back(
        {f.testFlag(QNetworkInterface::IsUp) && f.testFlag(QNetworkInterface::IsRunning),
         f.testFlag(QNetworkInterface::IsLoopBack) || i.type() == QNetworkInterface::Loopback,
         i.name().toStdString()});
  }
  return l;
}

std::optional<std::vector<std::string>> routesParDefaut() {
  const std::optional<std::string> v4 = litTable("/proc/net/route");
  const std::optional<std::string> v6 = litTable("/proc/net/ipv6_route");
  if (!v4 && !v6) return std::nullopt;
  std::vector<std::string> r = routesParDefautIPv4(v4.value_or(std::string()));
  for (std::string& i : routesParDefautIPv6(v6.value_or(std::string()))) r.push_back(std::move(i));
  return r;
}

SourcesConnexion sourcesSysteme() {
  SourcesConnexion s;
  s.gestionnaire = []() -> std::optional<bool> {
    // Only NetworkManager's backend: it follows the manager's signals. Other
    // backends may keep the state they found at start (GLib's, without a
    // manager, does), so the tables are read instead.
    static const bool gestionnaire = QNetworkInformation::loadBackendByName(u"networkmanager");
    const QNetworkInformation* n = gestionnaire ? QNetworkInformation::instance() : nullptr;
    if (!n || n->reachability() == QNetworkInformation::Reachability::Unknown) return std::nullopt;
    return n->reachability() == QNetworkInformation::Reachability::Online;
  };
  s.interfaces = interfacesReseau;
  s.routes = routesParDefaut;
  return s;
}

bool connexionInternet() {
  static const SourcesConnexion sources = sourcesSysteme();
  return etatConnexion(sources);
}

}  // namespace korval
