/*
 * Tiles a bitmap over a rectangle and builds two widgets on that routine. TvqoPanel paints its
 * bevels and background colour, then tiles its own copied texture over all but a one-pixel border.
 * It keeps its contents margins equal to the total bevel width, so children aligned to its
 * contents rectangle sit inside the bevels. TvqoTexture tiles the picture of a label it does not
 * own, and draws a black-outlined white box when it has no picture or tiling fails. When aligned,
 * it watches its parent through an event filter and refits itself on resize or contents-rectangle
 * change.
 */
#include "vqoPanel.h"

#include <QEvent>
#include <QLabel>
#include <QMovie>
#include <QPaintEvent>
#include <QPainter>
#include <QPicture>
#include <algorithm>
#include <exception>

#include "dessin.h"

namespace korval {

// Worked case: rect (0,0,100,50) with a 32x32 texture draws the first row at widths 32, 32, 32 and
// 4 with h 32. The second row, at y=32, clips h to 18, and y then reaches 50 and stops. The source
// rectangle always starts at texture pixel (0,0), so a clipped tile shows the texture's top-left
// part.
void TileTexture(const QRect& rect, QPainter& canvas, const QImage& texture) {
  // Besides skipping empty textures, this guard keeps both loops finite, since x and y only
  // advance by the texture's size.
  if (texture.width() <= 0 || texture.height() <= 0) return;
  const int droite = rect.x() + rect.width(), bas = rect.y() + rect.height();
  int y = rect.y();
  while (y < bas) {
    int x = rect.x();
    // w and h are reset for each row; once h is clipped it stays clipped for the rest of that row,
    // which all shares one bottom edge.
    int w = texture.width(), h = texture.height();
    while (x < droite) {
      if (x + w > droite) w = droite - x;
      if (y + h > bas) h = bas - y;
      canvas.drawImage(QRect(x, y, w, h), texture, QRect(0, 0, w, h));
      x += w;
    }
    y += h;
  }
}

// ---------------------------------------------------------------- TvqoPanel

TvqoPanel::TvqoPanel(QWidget* parent) : QWidget(parent) {
  // Paint covers every pixel (bevels, background, texture), so Qt need not erase the widget first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Margins are set before the first paint; with the defaults (outer raised, inner none, width 1)
  // the margin is 1 on every side.
  placeMarges();
  resize(200, 200);
}

// A deep copy, so later changes to the caller's image do not reach the panel.
void TvqoPanel::setTexture(const QImage& image) { texture_ = image.copy(); }

void TvqoPanel::setBevelInner(TBevelCut v) {
  if (v == bevelInner_) return;
  bevelInner_ = v;
  placeMarges();
  update();
}

void TvqoPanel::setBevelOuter(TBevelCut v) {
  if (v == bevelOuter_) return;
  bevelOuter_ = v;
  placeMarges();
  update();
}

void TvqoPanel::setBevelWidth(int v) {
  // Widths below 1 are ignored, and an unchanged width skips the margin update and the repaint.
  if (v < 1 || v == bevelWidth_) return;
  bevelWidth_ = v;
  placeMarges();
  update();
}

// Children aligned to the panel's client area stay inside its bevels.
void TvqoPanel::placeMarges() {
  // Example: a width of 100000 is capped to 65536, so two bevels add up to 131072, well inside
  // int.
  constexpr int kMax = 1 << 16;  // wider than any screen; keeps the sums in range
  const int largeur = std::min(bevelWidth_, kMax);
  int marge = 0;
  // bvSpace counts like a real bevel here: only bvNone adds no margin.
  if (bevelOuter_ != TBevelCut::bvNone) marge += largeur;
  if (bevelInner_ != TBevelCut::bvNone) marge += largeur;
  setContentsMargins(marge, marge, marge, marge);
}

void TvqoPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  Paint(p);
}

void TvqoPanel::Paint(QPainter& p) {
  // The plain panel: outer bevel, inner bevel, then the background.
  const QPalette& pal = palette();
  const QColor clair = versQColor(clBtnHighlight, pal), ombre = versQColor(clBtnShadow, pal);
  const QColor fond = versQColor(color_, pal);
  QRect r = rect();
  // The bevel width is capped by the widget's larger side.
  const int largeur = std::min(bevelWidth_, std::max(width(), height()));
  // Outer bevel first, then inner; each one shrinks r by largeur on every side. Example: 70x150
  // with outer raised width 1 and no inner bevel leaves a 68x148 background at (1,1).
  for (TBevelCut biseau : {bevelOuter_, bevelInner_}) {
    if (biseau == TBevelCut::bvNone) continue;
    const bool creux = biseau == TBevelCut::bvLowered;
    const bool espace = biseau == TBevelCut::bvSpace;
    // Raised passes highlight then shadow; lowered swaps them; space passes the background colour
    // twice, so it only takes up room as a gap.
    cadre3D(p, r,
            espace  ? fond
            : creux ? ombre
                    : clair,
            espace  ? fond
            : creux ? clair
                    : ombre,
            largeur);
    r.adjust(largeur, largeur, -largeur, -largeur);
  }
  // Skipped when the bevels use up the whole widget.
  if (r.width() > 0 && r.height() > 0) p.fillRect(r, fond);

  // The texture is drawn over the bevels as well, leaving only the outermost pixel ring of the
  // plain panel.
  if (!texture_.isNull()) TileTexture(QRect(1, 1, width() - 2, height() - 2), p, texture_);
}

// -------------------------------------------------------------- TvqoTexture

TvqoTexture::TvqoTexture(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
  resize(200, 200);
}

void TvqoTexture::setTexture(QLabel* image) {
  // texture_ is a QPointer, so it becomes null by itself when the label is destroyed.
  texture_ = image;
  // Painted now, not at the parent's next paint; nothing to draw on while hidden.
  if (isVisible()) repaint();
}

bool TvqoTexture::imageDe(const QLabel& image, QImage& bitmap) {
  // Sources are tried in a fixed order: pixmap, then vector picture, then movie frame.
  const QPixmap pixmap = image.pixmap();
  if (!pixmap.isNull()) {
    bitmap = pixmap.toImage();
    return !bitmap.isNull();
  }
  const QPicture picture = image.picture();
  if (!picture.isNull()) {
    // A picture's bounding box need not start at the origin; the translate below moves its
    // top-left corner to (0,0) of a bitmap of exactly that size.
    const QRect cadre = picture.boundingRect();
    bitmap = QImage(cadre.size(), QImage::Format_RGB32);
    // An image that could not be allocated reports failure, so the caller drops the texture.
    if (bitmap.isNull()) return false;
    bitmap.fill(Qt::white);
    QPainter p(&bitmap);
    p.translate(-cadre.topLeft());
    p.drawPicture(0, 0, picture);
    return true;
  }
  if (const QMovie* film = image.movie()) {
    // Reported as success even when the current frame is null; tiling a null image then draws
    // nothing.
    bitmap = film->currentImage();
    return true;
  }
  // A label with no picture yields an empty image; TileTexture draws nothing, and this still
  // counts as success, so the texture is kept.
  bitmap = QImage();
  return true;
}

void TvqoTexture::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (texture_) {
    // A painter that could not start counts as a failure, like a picture that cannot be made a
    // bitmap.
    bool reussi = p.isActive();
    try {
      QImage bitmap;
      reussi = reussi && imageDe(*texture_, bitmap);
      if (reussi) TileTexture(QRect(0, 0, width(), height()), p, bitmap);
    } catch (const std::exception&) {
      reussi = false;
    }
    if (reussi) return;
    // Once cleared, later paints go straight to the plain box and do not retry the label.
    texture_ = nullptr;  // from now on the plain box
  }
  if (!p.isActive()) return;
  // What a fresh canvas draws for a rectangle: black one-pixel outline, white inside.
  p.fillRect(rect(), Qt::black);
  // At 2x2 or smaller the control stays all black.
  if (width() > 2 && height() > 2) p.fillRect(rect().adjusted(1, 1, -1, -1), Qt::white);
}

void TvqoTexture::setAlign(TAlign a) {
  if (a == align_) return;
  align_ = a;
  // The filter is re-hooked before refitting, so later parent changes follow the new alignment.
  suitParent();
  aligne();
}

bool TvqoTexture::event(QEvent* e) {
  // On reparenting, the watch moves to the new parent and the control refits to it at once.
  if (e->type() == QEvent::ParentChange) {
    suitParent();
    aligne();
  }
  return QWidget::event(e);
}

bool TvqoTexture::eventFilter(QObject* o, QEvent* e) {
  // ContentsRectChange catches margin changes, such as a TvqoPanel bevel edit, which change the
  // contents rectangle without resizing the parent.
  if (o == parentSuivi_ && (e->type() == QEvent::Resize || e->type() == QEvent::ContentsRectChange))
    aligne();
  return QWidget::eventFilter(o, e);
}

// Watches the parent's size while the control is aligned to it.
void TvqoTexture::suitParent() {
  // alNone and alCustom place nothing, so the parent is not watched.
  QWidget* voulu =
      (align_ == TAlign::alNone || align_ == TAlign::alCustom) ? nullptr : parentWidget();
  if (voulu == parentSuivi_) return;
  // The old parent's filter is removed before the new one is installed, so at most one parent
  // feeds eventFilter.
  if (parentSuivi_) parentSuivi_->removeEventFilter(this);
  parentSuivi_ = voulu;
  if (parentSuivi_) parentSuivi_->installEventFilter(this);
}

// Places the control against a side of its parent's contents rectangle, or
// over all of it.
void TvqoTexture::aligne() {
  QWidget* parent = parentWidget();
  // A control without a parent widget keeps its geometry.
  if (!parent) return;
  const QRect c = parent->contentsRect();
  switch (align_) {
    case TAlign::alTop:
      setGeometry(c.x(), c.y(), c.width(), height());
      break;
    case TAlign::alBottom:
      // Example: contents (1,1,68,148) and height 20 place the control at y = 1 + 148 - 20 = 129.
      setGeometry(c.x(), c.y() + c.height() - height(), c.width(), height());
      break;
    case TAlign::alLeft:
      setGeometry(c.x(), c.y(), width(), c.height());
      break;
    case TAlign::alRight:
      setGeometry(c.x() + c.width() - width(), c.y(), width(), c.height());
      break;
    case TAlign::alClient:
      setGeometry(c);
      break;
    case TAlign::alNone:
    case TAlign::alCustom:
      break;
  }
}

}  // namespace korval
