/*
 * Loads fixed font files into Qt's application font database and remembers, for each Police, the
 * family name Qt reports, or the family given in the table when the file cannot be loaded. It then
 * builds QFonts from those names. police() calls chargePolices() itself, so fonts load on first
 * use, and faces that are already recorded are skipped. The rest are drawing helpers: transparent
 * premultiplied surfaces, antialiased painters, text outlines centred by their ink, the split of
 * an alpha drawing into an RGB32 sprite and mask for AND/OR copying, flattening onto a background
 * colour, and colour interpolation.
 */
#include "outils.h"

#include <QFontDatabase>
#include <QPainter>
#include <QtGlobal>
#include <algorithm>
#include <cstdio>
#include <map>

namespace korval::gen {

namespace {

struct Face {
  Police police;
  const char* fichier;
  const char* famille;  // asked of fontconfig when the file is missing
  bool gras;
};

constexpr Face faces[] = {
    {Police::Serif, "/usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf",
     "Liberation Serif", false},
    {Police::SerifGras, "/usr/share/fonts/truetype/liberation/LiberationSerif-Bold.ttf",
     "Liberation Serif", true},
    {Police::Sans, "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
     "Liberation Sans", false},
    {Police::SansGras, "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
     "Liberation Sans", true},
    {Police::EtroiteGras, "/usr/share/fonts/truetype/liberation/LiberationSansNarrow-Bold.ttf",
     "Liberation Sans Narrow", true},
};

// A function-local static, shared by chargePolices() and police(), created on first use.
std::map<Police, QString>& familles() {
  static std::map<Police, QString> f;
  return f;
}

}  // namespace

bool chargePolices() {
  bool toutes = true;
  for (const auto& face : faces) {
    // A face that fell back is recorded too, so a missing file is reported only once across
    // repeated calls.
    if (familles().count(face.police)) continue;
    const int id = QFontDatabase::addApplicationFont(QString::fromUtf8(face.fichier));
    const QStringList noms = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
    if (noms.isEmpty()) {
      std::fprintf(stderr, "font file missing: %s (falling back to \"%s\")\n", face.fichier,
                   face.famille);
      toutes = false;
      familles()[face.police] = QString::fromUtf8(face.famille);
    } else {
      familles()[face.police] = noms.front();
    }
  }
  return toutes;
}

QFont police(Police p, qreal pixels) {
  chargePolices();
  // faces holds one entry for each of the five Police values, so the search always finds one.
  const Face* face = std::find_if(std::begin(faces), std::end(faces),
                                  [p](const Face& f) { return f.police == p; });
  // After chargePolices() every Police has an entry here.
  QFont f(familles()[p]);
  // The size is rounded to whole pixels, e.g. 12.4 gives 12.
  f.setPixelSize(qRound(pixels));
  f.setBold(face->gras);
  f.setHintingPreference(QFont::PreferNoHinting);
  f.setStyleStrategy(QFont::PreferAntialias);
  return f;
}

QPainterPath texteCentre(const QString& texte, const QFont& f, QPointF centre) {
  QPainterPath chemin;
  // The outline is laid on baseline 0 and measured by its ink, not font metrics. If the box centre
  // is (40,-8) and the target is (100,20), the path moves by (60,28).
  chemin.addText(0, 0, f, texte);
  const QRectF boite = chemin.boundingRect();
  chemin.translate(centre - boite.center());
  return chemin;
}

QImage surface(int largeur, int hauteur) {
  QImage image(largeur, hauteur, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

void lisse(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.setRenderHint(QPainter::TextAntialiasing);
}

Sprite separe(const QImage& dessin) {
  // Non-premultiplied, so qRed() and the others give the straight colour before alpha is applied
  // below.
  const QImage source = dessin.convertToFormat(QImage::Format_ARGB32);
  Sprite s{QImage(source.size(), QImage::Format_RGB32),
           QImage(source.size(), QImage::Format_RGB32)};
  for (int y = 0; y < source.height(); ++y) {
    const QRgb* ligne = reinterpret_cast<const QRgb*>(source.constScanLine(y));
    QRgb* image = reinterpret_cast<QRgb*>(s.image.scanLine(y));
    QRgb* masque = reinterpret_cast<QRgb*>(s.masque.scanLine(y));
    for (int x = 0; x < source.width(); ++x) {
      const QRgb c = ligne[x];
      // Alpha 128 and up becomes sprite; alpha 127 shows the table.
      if (qAlpha(c) >= 128) {
        // The colour as it would show over black, but never black itself.
        const int a = qAlpha(c);
        // (200,100,0) at alpha 128 gives (100,50,0). Opaque black gives (0,0,0) and is raised to
        // (1,1,1) so it is not read as the black of an empty pixel.
        int r = qRed(c) * a / 255, g = qGreen(c) * a / 255, b = qBlue(c) * a / 255;
        if (r == 0 && g == 0 && b == 0) r = g = b = 1;
        image[x] = qRgb(r, g, b);
        masque[x] = qRgb(0, 0, 0);
      } else {
        // A black image pixel and a white mask pixel: the AND with the mask keeps the table, and
        // the OR with the image adds nothing.
        image[x] = qRgb(0, 0, 0);
        masque[x] = qRgb(255, 255, 255);
      }
    }
  }
  return s;
}

QImage aplatit(const QImage& dessin, QColor fond) {
  QImage image(dessin.size(), QImage::Format_RGB32);
  image.fill(fond);
  QPainter p(&image);
  // The default SourceOver mode blends partly transparent pixels with fond.
  p.drawImage(0, 0, dessin);
  return image;
}

QColor melange(QColor a, QColor b, double t) {
  // The alpha channel is interpolated too; t = 0.25 from black to white gives 25 % grey.
  t = std::clamp(t, 0.0, 1.0);
  return QColor::fromRgbF(
      a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
      a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

}  // namespace korval::gen
