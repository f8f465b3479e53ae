// Cost of the table's frames on the composition of a 1024 × 768 window with
// the game's own pictures: one frame of the user's card move (background
// restored, hand around the card, card stretched), one bubble frame (turned
// card, mask and sprite), and the copy of the composition into the window's
// backing image that the screen receives (the whole table; a frame of the
// game sends only the places it changed). The animation's 50 ms tick and the
// bubbles' 16 ms frames rely on these staying far below a millisecond or two.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "bulles.h"
#include "geometrie.h"
#include "surfaces.h"

namespace korval {
namespace {

struct Table1024 {
  Etat e;
  Surfaces s{e, ImagesTable::duJeu(), 1024, 768, [] {}};
  Table1024() {
    placetable(e, 1024, 768);
    e.xmain = 244;
    for (int i = 1; i <= 8; ++i) e.mains[1][i] = static_cast<Carte>(4 * i - 1);
    e.jeu[21] = 9;
    e.quidonne = 4;
    s.prepare();
    s.dessinetable();
    s.affichecartesclick();
  }
};

void BM_ImageCarteJoueur(benchmark::State& state) {
  Table1024 t;
  for (auto _ : state) {
    t.s.ecrandefond();
    t.s.remplitnoir({t.e.xmain, t.e.ymain}, 537, 166);
    for (int k = 1; k <= 2; ++k) t.s.dessinecarte(t.e.mains[1][k], {244 + 60 * (k - 1), 552});
    t.s.dessinecartemobile(t.e.mains[1][3], {400, 300}, 30);
    for (int k = 4; k <= 8; ++k) t.s.dessinecarte(t.e.mains[1][k], {244 + 60 * (k - 1), 552});
    benchmark::DoNotOptimize(t.s.Virtuel().constBits());
  }
}
BENCHMARK(BM_ImageCarteJoueur)->Unit(benchmark::kMicrosecond);

void BM_ImageBulle(benchmark::State& state) {
  Table1024 t;
  const auto& im = t.s.images();
  for (auto _ : state) {
    t.s.ecrandefond();
    t.s.AfficheAtoutDansEcranVirtuel();
    const Point c = coinbulle(2, 512, 194, 30);
    t.s.dessineimage(im.ImagePasseMask, c, ModeCopie::et);
    t.s.dessineimage(im.ImageResPasse, c, ModeCopie::ou);
    benchmark::DoNotOptimize(t.s.Virtuel().constBits());
  }
}
BENCHMARK(BM_ImageBulle)->Unit(benchmark::kMicrosecond);

// What the paint event does with the table rectangle.
void BM_CopieVersEcran(benchmark::State& state) {
  Table1024 t;
  QImage ecran(1024, 768, QImage::Format_RGB32);
  const QRect r = t.s.rectangle();
  for (auto _ : state) {
    QPainter p(&ecran);
    p.drawImage(r.topLeft(), t.s.Virtuel(), r);
    benchmark::DoNotOptimize(ecran.constBits());
  }
}
BENCHMARK(BM_CopieVersEcran)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korval

BENCHMARK_MAIN();
