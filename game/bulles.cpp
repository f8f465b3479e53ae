#include "bulles.h"

#include <algorithm>

namespace korval {

namespace {
constexpr std::uint32_t kDureePasse = 800;
constexpr std::uint32_t kDureePrends = 2500;
constexpr std::uint32_t kPasPrends = kDureePrends / 20;  // 125 ms between two offsets
constexpr std::uint32_t kImage = 16;                     // ms between two frames
}  // namespace

Point coinbulle(Place s, int cx, int cy, int t) {
  switch (s) {
    case 1:
      return {cx - 100 - t / 2, cy + 200 - t};  // up and a little to the left
    case 2:
      return {cx + 400 - t, cy + t / 2};  // to the left and a little down
    case 3:
      return {cx - 100 + t / 2, cy - 200 + t / 2};  // to the right and down
    default:
      return {cx - 400 + t, cy - t / 2};  // to the right and a little up
  }
}

// Steps 2 to 4 of a frame: the turned card, the bubble, the screen.
void Bulles::image(Place s, const QImage& masque, const QImage& bulle) {
  surfaces_.AfficheAtoutDansEcranVirtuel();
  const Point coin = coinbulle(s, e_.centrex, e_.centrey, taillebulle);
  surfaces_.dessineimage(masque, coin, ModeCopie::et);
  surfaces_.dessineimage(bulle, coin, ModeCopie::ou);
  surfaces_.afficheecran();
  if (apreschaqueimage) apreschaqueimage(s, taillebulle);
}

void Bulles::attendsimage(std::uint32_t t0, bool pas125) {
  if (!attends_) return;
  const std::uint32_t ecoule = horloge_() - t0;
  std::uint32_t suivante = (ecoule / kImage + 1) * kImage;
  if (pas125) suivante = std::min(suivante, (ecoule / kPasPrends + 1) * kPasPrends);
  attends_(t0 + suivante);
}

void Bulles::affichepasse(Place s) {
  const auto& im = surfaces_.images();
  const std::uint32_t t0 = horloge_();
  int b = 3, pas = 1;
  for (;;) {
    if (b > 20) pas = 0;
    b += pas;
    surfaces_.ecrandefond();
    taillebulle = 2 * b;
    const std::uint32_t t = horloge_();
    image(s, im.ImagePasseMask, im.ImageResPasse);
    // The frame in which the time ran out is the last.
    if (static_cast<std::uint32_t>(t - t0) > kDureePasse) break;
    // Once the bubble rests, every frame would be the same: the next one is
    // the last, when the time is up.
    if (pas == 0 && attends_)
      attends_(t0 + kDureePasse + 1);
    else
      attendsimage(t0, false);
  }
  surfaces_.ecrandefond();
  surfaces_.AfficheAtoutDansEcranVirtuel();
  surfaces_.afficheecran();
}

void Bulles::afficheprends(Place s, const std::function<bool()>& montrer) {
  const auto& im = surfaces_.images();
  const std::uint32_t t0 = horloge_();
  int b = 3, pas = 3;
  std::uint32_t t;
  do {
    if (!montrer()) return;
    if (b < 1) pas = 1;
    if (b > 20) pas = -1;
    b += pas;
    surfaces_.ecrandefond();
    // The offset moves only on a frame that falls on a whole multiple of
    // 125 ms after the start.
    if (static_cast<std::uint32_t>(horloge_() - t0) % kPasPrends == 0) taillebulle = 2 * b;
    image(s, im.ImageprendsMask, im.ImageResPrends);
    t = horloge_();
    if (static_cast<std::uint32_t>(t - t0) <= kDureePrends) attendsimage(t0, true);
  } while (static_cast<std::uint32_t>(t - t0) <= kDureePrends);
  surfaces_.ecrandefond();
  surfaces_.afficheecran();
}

}  // namespace korval
