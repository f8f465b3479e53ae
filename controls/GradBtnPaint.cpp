// The gradient button's painting: gradient, frame, caption layers and focus
// rectangle composed in Offscreen, then one copy to the widget.
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "GradBtn.h"
#include "dessin.h"

namespace korval {

namespace {

// Colours of a gradient: step i of n lies between the start (step 0) and the
// end (step n), each channel c0 + MulDivTrunc(i, dc, n).
struct Degrade {
  int r0, g0, b0, dr, dg, db;
  QRgb etape(int i, int n) const {
    return qRgb(r0 + MulDivTrunc(i, dr, n), g0 + MulDivTrunc(i, dg, n), b0 + MulDivTrunc(i, db, n));
  }
};

// Fills columns x0..x1-1 of rows y0..y1-1, clipped to the image.
void remplis(QImage& image, int x0, int y0, int x1, int y1, QRgb c) {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, image.width());
  y1 = std::min(y1, image.height());
  if (x0 >= x1) return;
  for (int y = y0; y < y1; ++y) {
    auto* ligne = reinterpret_cast<QRgb*>(image.scanLine(y));
    std::fill(ligne + x0, ligne + x1, c);
  }
}

// Fills the pixels whose centres lie in the ellipse inscribed in the
// rectangle (l, t, r, b), right and bottom excluded.
void remplisEllipse(QImage& image, int l, int t, int r, int b, QRgb c) {
  if (r <= l || b <= t) return;
  const double cx = (l + r) / 2.0, cy = (t + b) / 2.0;
  const double rx = (r - l) / 2.0, ry = (b - t) / 2.0;
  const int fin = std::min(b, image.height());
  for (int y = std::max(t, 0); y < fin; ++y) {
    const double v = (y + 0.5 - cy) / ry;
    const double q = 1.0 - v * v;
    if (q < 0) continue;
    const double demi = rx * std::sqrt(q);
    const int debut = static_cast<int>(std::ceil(cx - demi - 0.5));
    const int dernier = static_cast<int>(std::floor(cx + demi - 0.5));
    remplis(image, debut, y, dernier + 1, y + 1, c);
  }
}

// Fills the rows (columns) a to b - 1 across the whole image.
enum class Sens { lignes, colonnes };
void remplisTranche(QImage& image, Sens sens, int a, int b, QRgb c) {
  if (sens == Sens::lignes)
    remplis(image, 0, a, image.width(), b, c);
  else
    remplis(image, a, 0, b, image.height(), c);
}

// 256 bands: band i covers MulDivTrunc(i, size, 256) up to MulDivTrunc(i + 1,
// size, 256), so below 256 pixels some steps have no band.
void bandes(QImage& image, const Degrade& d, Sens sens) {
  const int taille = sens == Sens::lignes ? image.height() : image.width();
  for (int i = 0; i <= 255; ++i)
    remplisTranche(image, sens, MulDivTrunc(i, taille, 256), MulDivTrunc(i + 1, taille, 256),
                   d.etape(i, 255));
}

// From both edges toward the middle, one row (column) pair a step; in an even
// size the two middle ones end with the last step. Below two pixels there is
// no step to interpolate: the row (column) takes the start colour.
void depuisLesBords(QImage& image, const Degrade& d, Sens sens) {
  const int taille = sens == Sens::lignes ? image.height() : image.width();
  const int moitie = taille / 2;
  if (moitie == 0) {
    remplisTranche(image, sens, 0, taille, d.etape(0, 1));
    return;
  }
  for (int i = 0; i <= moitie; ++i) {
    const QRgb c = d.etape(i, moitie);
    remplisTranche(image, sens, i, i + 1, c);
    remplisTranche(image, sens, taille - 1 - i, taille - i, c);
  }
}

}  // namespace

QPoint TGradBtn::origineLegende(int w, int h, int tw, int th, TJustification j, int a) {
  int x = 0;
  switch (j) {
    case TJustification::jLeft:
      x = 2 + a;
      break;
    case TJustification::jCenter:
      x = (w - tw) / 2 + a;
      break;
    case TJustification::jRight:
      x = w - tw - 2 + a;
      break;
  }
  return QPoint(x, (h - th) / 2 + a);
}

void TGradBtn::paintEvent(QPaintEvent*) {
  Paint();
  if (offscreen_.isNull()) return;
  QPainter p(this);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawImage(0, 0, offscreen_);
}

void TGradBtn::Paint() {
  const int w = width(), h = height();
  if (w <= 0 || h <= 0) {
    offscreen_ = QImage();
    plainCaption_ = sansMarques(caption_);
    return;
  }
  if (offscreen_.size() != QSize(w, h)) {
    offscreen_ = QImage(w, h, QImage::Format_RGB32);
    offscreen_.fill(Qt::white);
    // Point sizes of the caption as on the widget's screen.
    offscreen_.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
    offscreen_.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
  }
  peindreDegrade();

  QPainter p(&offscreen_);
  p.setFont(font());
  const QPalette& pal = palette();
  const QColor clair = versQColor(btnHiliteClr_, pal), ombre = versQColor(btnShadowClr_, pal);
  const int a = buttonUp_ ? 0 : 1;
  if (buttonUp_)
    cadre3D(p, rect(), clair, ombre, btnFrameSize_);
  else
    cadre3D(p, rect(), ombre, clair, btnFrameSize_);

  plainCaption_ = sansMarques(caption_);
  if (!isEnabled()) {
    DrawInsetText(p, a);
  } else {
    switch (textStyle_) {
      case TTextStyle::tsNormal:
        DrawNormalText(p, a);
        break;
      case TTextStyle::tsRaised:
        DrawRaisedText(p, a);
        break;
      case TTextStyle::tsInset:
        DrawInsetText(p, a);
        break;
    }
  }
  p.end();

  if (!designMode_ && showFocus_ && hasFocus()) dessineFocus();
}

// ----------------------------------------------------------------- gradient

void TGradBtn::peindreDegrade() {
  const int r0 = rouge(beginColor_), g0 = vert(beginColor_), b0 = bleu(beginColor_);
  const int dr = rouge(endColor_) - r0, dg = vert(endColor_) - g0, db = bleu(endColor_) - b0;
  switch (gradientStyle_) {
    case TGradientStyle::gsHorizontal:
      PaintHorizontal(r0, g0, b0, dr, dg, db);
      break;
    case TGradientStyle::gsVertical:
      PaintVertical(r0, g0, b0, dr, dg, db);
      break;
    case TGradientStyle::gsElliptic:
      PaintElliptic(r0, g0, b0, dr, dg, db);
      break;
    case TGradientStyle::gsRectangle:
      PaintRectangle(r0, g0, b0, dr, dg, db);
      break;
    case TGradientStyle::gsVertCenter:
      PaintVertCenter(r0, g0, b0, dr, dg, db);
      break;
    case TGradientStyle::gsHorizCenter:
      PaintHorizCenter(r0, g0, b0, dr, dg, db);
      break;
  }
}

void TGradBtn::PaintHorizontal(int r0, int g0, int b0, int dr, int dg, int db) {
  bandes(offscreen_, {r0, g0, b0, dr, dg, db}, Sens::colonnes);
}

void TGradBtn::PaintVertical(int r0, int g0, int b0, int dr, int dg, int db) {
  bandes(offscreen_, {r0, g0, b0, dr, dg, db}, Sens::lignes);
}

// 51 ellipses, the first overhanging the button by a third of its size on
// every side, each later one smaller, the last shrunk to the middle.
void TGradBtn::PaintElliptic(int r0, int g0, int b0, int dr, int dg, int db) {
  const Degrade d{r0, g0, b0, dr, dg, db};
  const int w = offscreen_.width(), h = offscreen_.height();
  const int x0 = -(w / 3), x1 = w + w / 3, y0 = -(h / 3), y1 = h + h / 3;
  const int dx = x1 - x0, dy = y1 - y0;
  for (int i = 0; i <= 50; ++i) {
    const int ox = dx * i / 100, oy = dy * i / 100;
    remplisEllipse(offscreen_, x0 + ox, y0 + oy, x1 - ox, y1 - oy, d.etape(i, 50));
  }
}

// 256 nested rectangles whose edges move inward by accumulated fractional steps.
void TGradBtn::PaintRectangle(int r0, int g0, int b0, int dr, int dg, int db) {
  const Degrade d{r0, g0, b0, dr, dg, db};
  const int w = offscreen_.width(), h = offscreen_.height();
  double gauche = 0, haut = 0, droite = w + 2, bas = h + 2;
  const double sx = w / 2.0 / 255, sy = h / 2.0 / 255;
  for (int i = 0; i <= 255; ++i) {
    gauche += sx;
    haut += sy;
    droite -= sx;
    bas -= sy;
    remplis(offscreen_, static_cast<int>(gauche), static_cast<int>(haut), static_cast<int>(droite),
            static_cast<int>(bas), d.etape(i, 255));
  }
}

void TGradBtn::PaintVertCenter(int r0, int g0, int b0, int dr, int dg, int db) {
  depuisLesBords(offscreen_, {r0, g0, b0, dr, dg, db}, Sens::lignes);
}

void TGradBtn::PaintHorizCenter(int r0, int g0, int b0, int dr, int dg, int db) {
  depuisLesBords(offscreen_, {r0, g0, b0, dr, dg, db}, Sens::colonnes);
}

// ------------------------------------------------------------------ caption

namespace {

unsigned alignementDe(TJustification j) {
  switch (j) {
    case TJustification::jLeft:
      return DT_LEFT;
    case TJustification::jCenter:
      return DT_CENTER;
    case TJustification::jRight:
      return DT_RIGHT;
  }
  return DT_LEFT;
}

}  // namespace

// Main layer position: TW is the width of the plain caption, TH the height of
// the caption in the button's font.
QPoint TGradBtn::placeLegende(QPainter& p, int a) const {
  const QFontMetrics fm = p.fontMetrics();
  return origineLegende(width(), height(), fm.horizontalAdvance(plainCaption_), fm.height(),
                        justification_, a);
}

// One layer at `pos`: measured from there, then drawn into the measured box.
void TGradBtn::dessineCouche(QPainter& p, QPoint pos, TColor couleur, unsigned mesure,
                             unsigned alignement) {
  p.setPen(versQColor(couleur, palette()));
  QRect boite(pos, QSize(0, 0));
  dessineTexte(p, caption_, boite, DT_CALCRECT | mesure);
  dessineTexte(p, caption_, boite, alignement);
}

void TGradBtn::DrawRaisedText(QPainter& p, int a) {
  const QPoint m = placeLegende(p, a);
  const unsigned alignement = alignementDe(justification_);
  dessineCouche(p, m - QPoint(1, 1), txtHiliteClr_, alignement, alignement);
  if (textShadeType_ == TShadeType::stHeavy)
    dessineCouche(p, m + QPoint(1, 1), txtShadowClr_, DT_LEFT, DT_CENTER);
  dessineCouche(p, m, fontColor_, alignement, alignement);
}

void TGradBtn::DrawInsetText(QPainter& p, int a) {
  const QPoint m = placeLegende(p, a);
  const unsigned alignement = alignementDe(justification_);
  if (textShadeType_ == TShadeType::stHeavy)
    dessineCouche(p, m - QPoint(1, 1), txtShadowClr_, alignement, alignement);
  dessineCouche(p, m + QPoint(1, 1), txtHiliteClr_, alignement, alignement);
  dessineCouche(p, m, isEnabled() ? fontColor_ : disabledColor_, alignement, alignement);
}

void TGradBtn::DrawNormalText(QPainter& p, int a) {
  const unsigned alignement = alignementDe(justification_);
  dessineCouche(p, placeLegende(p, a), fontColor_, alignement, alignement);
}

// The dotted focus outline on (2, 2, W - 2, H - 2), drawn by inverting every
// other pixel, each side once.
void TGradBtn::dessineFocus() {
  const int g = 2, h = 2, d = offscreen_.width() - 2, b = offscreen_.height() - 2;
  if (d <= g || b <= h) return;
  auto inverse = [this](int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y) {
      auto* ligne = reinterpret_cast<QRgb*>(offscreen_.scanLine(y));
      for (int x = x0; x < x1; ++x)
        if ((x + y) % 2 == 0) ligne[x] ^= 0x00FFFFFF;
    }
  };
  inverse(g, h, d, h + 1);
  inverse(g, b - 1, d, b);
  inverse(g, h + 1, g + 1, b - 1);
  inverse(d - 1, h + 1, d, b - 1);
}

}  // namespace korval
