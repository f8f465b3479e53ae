/*
 * Composes the table window on the off-screen image `virtuel_`, with `fond_` holding what lies at
 * rest. Each drawing goes through `touche`, which adds its rectangle to `ecart_` (where the
 * composition may differ from the background) and `amontrer_` (what the screen still lacks).
 * `ecrandefond` restores the background over `ecart_`, `memorisefond` keeps the drawing as
 * background, and `afficheecran` hands `amontrer()` to the callback before emptying it.
 */
#include "surfaces.h"

#include "animcartes.h"
#include "images_jeu.h"

namespace korval {

namespace {

constexpr QRgb kGris = 0x808080;  // clGray

// Index k holds the sprite of `Image` value k, and each picture is followed by its mask, as
// `dessineimage(Image, ...)` indexes this array directly.
constexpr std::array<const char*, 12> kNomsSprites = {
    "FlecheBas",      "FlechebasMask",   "FlecheDroite",     "FlecheDroiteMask",
    "flecheHaut",     "FlecheHautMask",  "Flechegauche",     "flecheGaucheMask",
    "ImageResBelote", "ImageBeloteMask", "ImageresRebelote", "ImageReBeloteMask"};

QImage rgb32(const QImage& i) { return i.convertToFormat(QImage::Format_RGB32); }

// Height of the turned card as it lies on the table.
constexpr int kHauteurAtout = kHauteurCarte - 70;

}  // namespace

// The pictures are read in place (images_jeu.h): well under a millisecond
// for all of them, less than a thread would cost.
ImagesTable ImagesTable::duJeu() {
  ImagesTable t;
  t.fond = images::charge("fond");
  t.Tableres = images::charge("Tableres");
  t.CAR8B = images::charge("CAR8B");
  for (size_t i = 0; i < kNomsSprites.size(); ++i) t.sprites[i] = images::charge(kNomsSprites[i]);
  t.ImageResPasse = images::charge("ImageResPasse");
  t.ImagePasseMask = images::charge("ImagePasseMask");
  t.ImageResPrends = images::charge("ImageResPrends");
  t.ImageprendsMask = images::charge("ImageprendsMask");
  return t;
}

Surfaces::Surfaces(const Etat& etat, const ImagesTable& images, int largeur, int hauteur,
                   std::function<void()> afficher)
    : e_(etat), images_(images), largeur_(largeur), afficher_(std::move(afficher)) {
  // The sprites and masks are combined bit by bit: they must be opaque RGB.
  for (auto& s : images_.sprites) s = rgb32(s);
  for (QImage* s : {&images_.ImageResPasse, &images_.ImagePasseMask, &images_.ImageResPrends,
                    &images_.ImageprendsMask})
    *s = rgb32(*s);
  virtuel_ = QImage(largeur, hauteur, QImage::Format_RGB32);
  virtuel_.fill(Qt::black);
  // The background starts with the title picture at its top-left corner,
  // black beyond it. Where the picture covers the window, the background is
  // the picture's own pixels until its first change copies them.
  const QImage titre = rgb32(images_.fond);
  // Sharing is possible only when the picture covers the whole window. With a 1380 × 854 picture,
  // a 1280 × 800 window uses the picture's rows with its own stride.
  if (largeur <= titre.width() && hauteur <= titre.height()) {
    fond_ = QImage(titre.constBits(), largeur, hauteur, titre.bytesPerLine(), titre.format());
  } else {
    fond_ = QImage(largeur, hauteur, QImage::Format_RGB32);
    fond_.fill(Qt::black);
    QPainter p(&fond_);
    p.drawImage(0, 0, titre);
  }
  images_.fond = titre;  // the pixels the background may stand on
  // At first nothing is known to match, so the whole window differs from the background and must
  // be shown.
  ecart_ = amontrer_ = QRegion(virtuel_.rect());
}

void Surfaces::prepare() {
  {
    QPainter p(&virtuel_);
    p.fillRect(rectangle(), Qt::black);
  }
  // The black fill becomes part of `ecart_`, so the following `ecrandefond` puts the title picture
  // back over all of R.
  touche(rectangle());
  ecrandefond();
}

const QImage& Surfaces::planchecartes() const {
  // Built once and cached in the mutable `planche_`, so later calls return the same image.
  if (!planche_.isNull()) return planche_;
  // Each cell of the sheet gets a one-pixel grey outline, so every card drawn
  // has one.
  QImage feuille = rgb32(images_.CAR8B);
  {
    QPainter p(&feuille);
    p.setPen(QColor::fromRgb(kGris));
    p.setBrush(Qt::NoBrush);
    // A rectangle of size w-1 × h-1 drawn with a one-pixel pen covers exactly the w × h cell's
    // border pixels.
    for (int i = 0; i < 8; ++i)
      for (int j = 0; j < 4; ++j)
        p.drawRect(i * kLargeurCarte, j * kHauteurCarte, kLargeurCarte - 1, kHauteurCarte - 1);
  }
  planche_ = QImage(8 * kLargeurCarte, 4 * kHauteurCarte, QImage::Format_RGB32);
  planche_.fill(Qt::black);
  {
    QPainter p(&planche_);
    // The sheet is cropped to 8 × 4 cells. If it is smaller, the rest stays black.
    p.drawImage(0, 0, feuille, 0, 0, planche_.width(), planche_.height());
  }
  return planche_;
}

QRect Surfaces::rectangle() const {
  // Corner points are inclusive. With `largeurtable` 1380, x runs from 1 to 1379.
  return QRect(QPoint(1, 1), QPoint(e_.largeurtable - 1, e_.hauteurtable - 1));
}

QRect Surfaces::rectcarte(Carte c) {
  // Four cards per column. Card 1 is column 0, row 0; card 5 is column 1, row 0; card 32 is column
  // 7, row 3.
  const int colonne = (c - 1) / 4, rangee = (c - 1) % 4;
  return QRect(kLargeurCarte * colonne, kHauteurCarte * rangee, kLargeurCarte, kHauteurCarte);
}

void Surfaces::copie(QImage& destination, const QImage& source, const QRegion& zone) {
  const QRegion z = zone & rectangle().intersected(destination.rect()).intersected(source.rect());
  if (z.isEmpty()) return;
  QPainter p(&destination);
  // Source mode replaces the pixels instead of blending them.
  p.setCompositionMode(QPainter::CompositionMode_Source);
  for (const QRect& r : z) p.drawImage(r.topLeft(), source, r);
}

void Surfaces::touche(const QRect& r) {
  const QRect z = r & rectangle();
  ecart_ += z;
  amontrer_ += z;
}

void Surfaces::ecrandefond() {
  // After this the composition matches the background everywhere. The restored places must reach
  // the screen, and `ecart_` becomes empty.
  copie(virtuel_, fond_, ecart_);
  amontrer_ += ecart_;
  ecart_ = QRegion();
}

void Surfaces::memorisefond() {
  // `amontrer_` is left as it is: the screen has not yet received these pixels.
  copie(fond_, virtuel_, ecart_);
  ecart_ = QRegion();
}

void Surfaces::afficheecran() {
  // The callback reads `amontrer()` before it is emptied. Without a callback the changes are
  // simply dropped.
  if (afficher_) afficher_();
  amontrer_ = QRegion();
}

void Surfaces::dessinetable() {
  QPainter p(&virtuel_);
  // With a window 1600 wide and a table picture 1380 wide, the picture's left edge lies at 800 -
  // 690 = 110.
  p.drawImage(gauchetable(), 1, images_.Tableres);
  touche(QRect(QPoint(gauchetable(), 1), images_.Tableres.size()));
}

void Surfaces::affichecartesclick() {
  {
    QPainter p(&virtuel_);
    for (int i = 1; i <= 8; ++i) {
      const Carte c = e_.mains[1][i];
      // Empty slots are skipped, but the slot keeps its place, so the other cards do not shift.
      if (c < 1 || c > 32) continue;
      p.drawImage(e_.xmain + kPasMain * (i - 1), e_.ymain, planchecartes(), rectcarte(c).x(),
                  rectcarte(c).y(), kLargeurCarte, kHauteurCarte);
      touche(QRect(e_.xmain + kPasMain * (i - 1), e_.ymain, kLargeurCarte, kHauteurCarte));
    }
  }
  // The hand becomes background, so a card moving over it is erased back to the hand.
  memorisefond();
}

void Surfaces::AfficheAtoutDansEcranVirtuel() {
  const Carte c = e_.jeu[21];
  if (c < 1 || c > 32) return;
  const int cx = e_.centrex, cy = e_.centrey;
  // With dealer 4, the card goes beside seat 1. With dealer 1, it goes beside seat 2.
  const int s = e_.quidonne % 4 + 1;  // the seat after the dealer
  QPoint coin;
  switch (s) {
    case 1:
      coin = {cx - 106, cy};
      break;
    case 2:
      coin = {cx + 200, cy - 70};
      break;
    case 3:
      coin = {cx - 106, cy - 160};
      break;
    default:
      coin = {cx - 300, cy - 70};
      break;
  }
  QPainter p(&virtuel_);
  // The target is shorter than the card's cell, so the card is squashed vertically.
  p.drawImage(QRect(coin, QSize(kLargeurCarte, kHauteurAtout)), planchecartes(), rectcarte(c));
  touche(QRect(coin, QSize(kLargeurCarte, kHauteurAtout)));
}

void Surfaces::reinitialise() {
  // Both images get the same black, so they match and `ecart_` can be emptied, while the screen
  // still needs all of R.
  for (QImage* i : {&virtuel_, &fond_}) {
    QPainter p(i);
    p.fillRect(rectangle(), Qt::black);
  }
  ecart_ = QRegion();
  amontrer_ += rectangle();
}

void Surfaces::dessinecarte(Carte c, Point coin) {
  if (c < 1 || c > 32) return;
  QPainter p(&virtuel_);
  const QRect r = rectcarte(c);
  p.drawImage(coin.x, coin.y, planchecartes(), r.x(), r.y(), r.width(), r.height());
  touche(QRect(coin.x, coin.y, r.width(), r.height()));
}

void Surfaces::dessinecartemobile(Carte c, Point coin, int reduction) {
  if (c < 1 || c > 32) return;
  const int hauteur = kHauteurCarte - reduction;
  // A reduction of the card's full height or more draws nothing.
  if (hauteur <= 0) return;
  QPainter p(&virtuel_);
  p.drawImage(QRect(coin.x, coin.y, kLargeurCarte, hauteur), planchecartes(), rectcarte(c));
  touche(QRect(coin.x, coin.y, kLargeurCarte, hauteur));
}

void Surfaces::dessineimage(const QImage& image, Point coin, ModeCopie mode) {
  QPainter p(&virtuel_);
  // These raster operations combine bits, which is why the constructor made the sprites and
  // bubbles opaque RGB32.
  p.setCompositionMode(mode == ModeCopie::et ? QPainter::RasterOp_SourceAndDestination
                                             : QPainter::RasterOp_SourceOrDestination);
  p.drawImage(coin.x, coin.y, image);
  touche(QRect(QPoint(coin.x, coin.y), image.size()));
}

void Surfaces::dessineimage(Image i, Point coin, ModeCopie mode) {
  const auto k = static_cast<size_t>(i);
  // A value beyond the sprite array draws nothing.
  if (k < images_.sprites.size()) dessineimage(images_.sprites[k], coin, mode);
}

void Surfaces::remplitnoir(Point coin, int largeur, int hauteur) {
  QPainter p(&virtuel_);
  p.fillRect(coin.x, coin.y, largeur, hauteur, Qt::black);
  touche(QRect(coin.x, coin.y, largeur, hauteur));
}

}  // namespace korval
