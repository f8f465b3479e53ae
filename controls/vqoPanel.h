// The textured panel and the texture control, and the tiling routine both use
// to cover an area with copies of a bitmap.
#pragma once

#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QWidget>

#include "couleur.h"

class QPainter;

namespace korval {

// Covers `rect` (x, y, width, height) of `canvas` with copies of `texture`
// laid side by side from the rectangle's top-left corner, row after row, each
// copy starting with the texture's top-left pixel; the last column and row are
// cut to fit. One block copy per tile, in the painter's composition mode.
// Draws nothing when the rectangle or the texture has no area.
void TileTexture(const QRect& rect, QPainter& canvas, const QImage& texture);

enum class TBevelCut : quint8 { bvNone, bvLowered, bvRaised, bvSpace };

enum class TAlign : quint8 { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };

// A bevelled container that owns a texture bitmap and tiles it over its inside,
// leaving a one-pixel ring of the plain panel. Children are laid inside the
// bevels (its contents rectangle).
class TvqoPanel : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QImage Texture READ Texture WRITE setTexture)
  Q_PROPERTY(korval::TBevelCut BevelInner READ BevelInner WRITE setBevelInner)
  Q_PROPERTY(korval::TBevelCut BevelOuter READ BevelOuter WRITE setBevelOuter)
  Q_PROPERTY(int BevelWidth READ BevelWidth WRITE setBevelWidth)

 public:
  explicit TvqoPanel(QWidget* parent = nullptr);

  // The panel's own bitmap; assigning copies the picture (a null image empties
  // it). The new texture shows at the next paint.
  const QImage& Texture() const { return texture_; }
  QImage& Texture() { return texture_; }
  void setTexture(const QImage& image);

  TBevelCut BevelInner() const { return bevelInner_; }
  void setBevelInner(TBevelCut v);
  TBevelCut BevelOuter() const { return bevelOuter_; }
  void setBevelOuter(TBevelCut v);
  // 1 or more; smaller values are ignored.
  int BevelWidth() const { return bevelWidth_; }
  void setBevelWidth(int v);

  // Background colour of the plain panel: the button face.
  TColor Color() const { return color_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  virtual void Paint(QPainter& p);

 private:
  void placeMarges();

  QImage texture_;
  TBevelCut bevelInner_ = TBevelCut::bvNone;
  TBevelCut bevelOuter_ = TBevelCut::bvRaised;
  int bevelWidth_ = 1;
  TColor color_ = clBtnFace;
};

// A control without a window of its own that tiles the picture of a picture
// label over its whole area, and draws a white box with a black outline when
// it has none. It never owns the picture; when the label is destroyed the
// control forgets it. A picture that cannot be tiled makes it forget it too.
class TvqoTexture : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QLabel* Texture READ Texture WRITE setTexture)
  Q_PROPERTY(korval::TAlign Align READ Align WRITE setAlign)

 public:
  explicit TvqoTexture(QWidget* parent = nullptr);

  QLabel* Texture() const { return texture_; }
  // Stores the reference (null included) and paints the control at once.
  void setTexture(QLabel* image);

  TAlign Align() const { return align_; }
  void setAlign(TAlign a);

  // The picture of a label as the bitmap that is tiled: its pixmap, else its
  // vector picture drawn on white, else its movie's current frame, else an
  // empty image. False when the picture exists but cannot be made a bitmap.
  static bool imageDe(const QLabel& image, QImage& bitmap);

 protected:
  void paintEvent(QPaintEvent*) override;
  bool event(QEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void aligne();
  void suitParent();

  QPointer<QLabel> texture_;
  TAlign align_ = TAlign::alNone;
  QPointer<QWidget> parentSuivi_;
};

}  // namespace korval
