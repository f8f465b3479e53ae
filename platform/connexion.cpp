#include "connexion.h"

#include <QNetworkInformation>
#include <QNetworkInterface>

namespace korval {

bool interfaceHorsBoucle(const std::vector<InterfaceReseau>& interfaces) {
  for (const auto& i : interfaces)
    if (i.active && !i.boucle) return true;
  return false;
}

std::vector<InterfaceReseau> interfacesReseau() {
  std::vector<InterfaceReseau> l;
  for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
    const auto f = i.flags();
    l.push_back(
        {f.testFlag(QNetworkInterface::IsUp) && f.testFlag(QNetworkInterface::IsRunning),
         f.testFlag(QNetworkInterface::IsLoopBack) || i.type() == QNetworkInterface::Loopback});
  }
  return l;
}

bool connexionInternet() {
  // The backend is looked for once; none loaded leaves the fallback.
  static const bool backend =
      QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
  if (backend) {
    if (const QNetworkInformation* n = QNetworkInformation::instance()) {
      const auto r = n->reachability();
      if (r != QNetworkInformation::Reachability::Unknown)
        return r == QNetworkInformation::Reachability::Online;
    }
  }
  return interfaceHorsBoucle(interfacesReseau());
}

}  // namespace korval
