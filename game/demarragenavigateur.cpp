#include "demarragenavigateur.h"

#include <QList>
#include <algorithm>

namespace korval {

namespace {

// A flag that says how Chromium uses the GPU: its name mentions the GPU or a
// GL or ANGLE backend, or it turns Vulkan on or off.
bool parleDuGpu(const QByteArray& drapeau) {
  const qsizetype egal = drapeau.indexOf('=');
  const QByteArray nom = (egal < 0 ? drapeau : drapeau.left(egal)).toLower();
  return nom.contains("gpu") || nom.startsWith("--use-gl") || nom.startsWith("--use-angle") ||
         drapeau.toLower().contains("vulkan");
}

}  // namespace

DemarrageNavigateur demarrageNavigateur(const QByteArray& drapeauxutilisateur, bool rendu) {
  const QList<QByteArray> liste = drapeauxutilisateur.simplified().split(' ');
  const bool dejasansgpu = liste.contains("--disable-gpu");
  if (!dejasansgpu && std::any_of(liste.begin(), liste.end(), parleDuGpu))
    return {drapeauxutilisateur, false};
  DemarrageNavigateur d{drapeauxutilisateur, !rendu};
  if (!dejasansgpu)
    d.drapeaux = drapeauxutilisateur.trimmed().isEmpty() ? QByteArray("--disable-gpu")
                                                         : drapeauxutilisateur + " --disable-gpu";
  return d;
}

}  // namespace korval
