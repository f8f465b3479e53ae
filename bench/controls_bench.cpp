// Cost of one paint of a 75 x 25 gradient button per gradient style, and of
// tiling the sky texture over the options window.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMetaEnum>
#include <QPainter>

#include "GradBtn.h"
#include "vqoPanel.h"

namespace korval {
namespace {

const char* nomStyle(std::int64_t s) {
  return QMetaEnum::fromType<TGradientStyle>().valueToKey(static_cast<int>(s));
}

// Composes the whole button (gradient, frame, raised caption) in Offscreen.
void BM_PaintGradBtn(benchmark::State& state) {
  TGradBtn b;
  b.setGradientStyle(static_cast<TGradientStyle>(state.range(0)));
  b.setCaption(QStringLiteral("&Quitter"));
  for (auto _ : state) {
    b.Paint();
    benchmark::DoNotOptimize(b.Offscreen().constBits());
  }
  state.SetLabel(nomStyle(state.range(0)));
}
BENCHMARK(BM_PaintGradBtn)->DenseRange(0, 5);

// The gradient and frame alone (empty caption).
void BM_PaintSansLegende(benchmark::State& state) {
  TGradBtn b;
  b.setGradientStyle(static_cast<TGradientStyle>(state.range(0)));
  for (auto _ : state) b.Paint();
  state.SetLabel(nomStyle(state.range(0)));
}
BENCHMARK(BM_PaintSansLegende)->DenseRange(0, 5);

// The same, through the widget's paint event and Qt's backing store.
void BM_RepaintGradBtn(benchmark::State& state) {
  QWidget fenetre;
  auto* b = new TGradBtn(&fenetre);
  b->setGradientStyle(static_cast<TGradientStyle>(state.range(0)));
  b->setCaption(QStringLiteral("&Quitter"));
  fenetre.show();
  QCoreApplication::processEvents();
  for (auto _ : state) b->repaint();
  state.SetLabel(nomStyle(state.range(0)));
}
BENCHMARK(BM_RepaintGradBtn)->DenseRange(0, 5);

void BM_TileTexture(benchmark::State& state) {
  QImage ciel(441, 451, QImage::Format_RGB32);
  ciel.fill(Qt::blue);
  QImage fenetre(818, 565, QImage::Format_RGB32);
  QPainter p(&fenetre);
  for (auto _ : state) TileTexture(QRect(0, 0, 818, 565), p, ciel);
}
BENCHMARK(BM_TileTexture);

}  // namespace
}  // namespace korval

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
