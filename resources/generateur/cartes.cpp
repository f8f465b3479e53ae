#include "cartes.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <array>
#include <cmath>

#include "catalogue.h"
#include "enseignes.h"
#include "outils.h"

namespace korval::gen {

namespace {

constexpr int W = images::largeurCarte;
constexpr int H = images::hauteurCarte;
constexpr QColor papier(253, 252, 247);
constexpr QColor bord(128, 128, 128);  // the same grey the game frames every cell with
constexpr QColor or_(214, 170, 60);

// Pip centres of the plain cards 7 to 10 (x, y); pips below the middle are
// drawn upside down as on a real pack.
constexpr double colG = 34, colM = 53, colD = 72;
constexpr double haut = 27, bas = H - 27;
constexpr double quart = (bas - haut) / 3;

struct Point {
  double x, y;
};

std::vector<Point> pips(int r) {
  std::vector<Point> p;
  auto colonnes = [&](int rangees) {
    for (int i = 0; i < rangees; ++i) {
      const double y = haut + (bas - haut) * i / (rangees - 1);
      p.push_back({colG, y});
      p.push_back({colD, y});
    }
  };
  switch (r) {
    case 1:  // sept
      colonnes(3);
      p.push_back({colM, (haut + H / 2.0) / 2});
      break;
    case 2:  // huit
      colonnes(3);
      p.push_back({colM, (haut + H / 2.0) / 2});
      p.push_back({colM, (bas + H / 2.0) / 2});
      break;
    case 3:  // neuf
      colonnes(4);
      p.push_back({colM, H / 2.0});
      break;
    default:  // dix
      colonnes(4);
      p.push_back({colM, haut + quart / 2});
      p.push_back({colM, bas - quart / 2});
      break;
  }
  return p;
}

void pip(QPainter& p, int s, QPointF centre, double taille, bool renverse) {
  p.save();
  p.translate(centre);
  if (renverse) p.rotate(180);
  dessineEnseigne(p, s, boiteEnseigne(s, QRectF(-taille / 2, -taille / 2, taille, taille)));
  p.restore();
}

// One corner: rank above a small pip, centred on x = 12 from the top edge.
void coin(QPainter& p, int s, int r) {
  const QString index = indexRang(r);
  const QFont f =
      index.size() > 1 ? police(Police::EtroiteGras, 19) : police(Police::SerifGras, 21);
  QPainterPath texte = texteCentre(index, f, QPointF(12.5, 14));
  if (index.size() > 1) {
    // "10" squeezed a little so that it keeps the corner's width.
    QTransform t;
    t.translate(12.5, 0);
    t.scale(0.86, 1);
    t.translate(-12.5, 0);
    texte = t.map(texte);
  }
  p.setPen(Qt::NoPen);
  p.setBrush(encreEnseigne(s));
  p.drawPath(texte);
  dessineEnseigne(p, s, boiteEnseigne(s, QRectF(6, 29, 13, 13)));
}

// Fills `forme` with a vertical gradient from `haut` (top of its box) to `bas`.
void remplitDegrade(QPainter& p, const QPainterPath& forme, QColor haut, QColor bas) {
  const QRectF boite = forme.boundingRect();
  QLinearGradient g(boite.topLeft(), boite.bottomLeft());
  g.setColorAt(0, haut);
  g.setColorAt(1, bas);
  p.setBrush(g);
  p.drawPath(forme);
}

// The headgear of a court card, drawn over the point (cx, y) of its lower edge.
void coiffe(QPainter& p, int r, int s, double cx, double y) {
  const QColor encre = encreEnseigne(s);
  const QColor sombre(60, 40, 20);
  p.save();
  p.setPen(QPen(sombre, 0.9));
  if (r == 7) {  // roi: a crown with five points
    QPainterPath c;
    c.moveTo(cx - 15, y);
    c.lineTo(cx - 17, y - 15);
    c.lineTo(cx - 9, y - 7);
    c.lineTo(cx - 5, y - 19);
    c.lineTo(cx, y - 8);
    c.lineTo(cx + 5, y - 19);
    c.lineTo(cx + 9, y - 7);
    c.lineTo(cx + 17, y - 15);
    c.lineTo(cx + 15, y);
    c.closeSubpath();
    remplitDegrade(p, c, QColor(255, 226, 120), QColor(196, 140, 30));
    p.setBrush(encre);
    for (double dx : {-17.0, -5.0, 5.0, 17.0})
      p.drawEllipse(QPointF(cx + dx, y - (std::abs(dx) > 10 ? 15 : 19)), 1.8, 1.8);
    p.setBrush(QColor(30, 90, 190));
    p.drawEllipse(QPointF(cx, y - 4), 2.2, 2.2);
  } else if (r == 6) {  // dame: a tiara with a flower
    QPainterPath c;
    c.moveTo(cx - 15, y);
    c.cubicTo(cx - 14, y - 10, cx - 6, y - 13, cx, y - 14);
    c.cubicTo(cx + 6, y - 13, cx + 14, y - 10, cx + 15, y);
    c.closeSubpath();
    remplitDegrade(p, c, QColor(255, 230, 140), QColor(200, 150, 40));
    p.setBrush(encre);
    for (int i = 0; i < 5; ++i) {
      const double a = i * 2 * M_PI / 5;
      p.drawEllipse(QPointF(cx + 3.6 * std::sin(a), y - 18 - 3.6 * std::cos(a)), 2.6, 2.6);
    }
    p.setBrush(QColor(255, 220, 80));
    p.drawEllipse(QPointF(cx, y - 18), 1.8, 1.8);
  } else {  // valet: a cap with a feather
    QPainterPath plume;
    plume.moveTo(cx + 4, y - 9);
    plume.cubicTo(cx + 10, y - 22, cx + 20, y - 24, cx + 22, y - 20);
    plume.cubicTo(cx + 16, y - 18, cx + 11, y - 13, cx + 7, y - 7);
    plume.closeSubpath();
    p.setBrush(encre);
    p.drawPath(plume);
    QPainterPath c;
    c.moveTo(cx - 16, y);
    c.cubicTo(cx - 16, y - 12, cx - 6, y - 14, cx + 2, y - 13);
    c.cubicTo(cx + 12, y - 12, cx + 16, y - 6, cx + 16, y);
    c.closeSubpath();
    remplitDegrade(p, c, QColor(70, 110, 190), QColor(25, 50, 120));
    p.setBrush(QColor(240, 200, 80));
    p.drawRect(QRectF(cx - 16, y - 3, 32, 3));
  }
  p.restore();
}

// One half of a court card (the top one; the other is the same turned over):
// a crowned head and shoulders, the rank letter and the suit in the corners.
void demiFigure(QPainter& p, int s, int r, const QRectF& cadre) {
  const double cx = cadre.center().x();
  const double bas = cadre.bottom();
  const QColor trait(70, 45, 30);

  // Shoulders and robe down to the dividing band, in the rank's colour.
  const QColor robes[] = {QColor(176, 40, 48), QColor(38, 90, 170), QColor(112, 44, 132)};
  const QColor teinte = robes[r - 5];
  QPainterPath robe;
  robe.moveTo(cadre.left() + 4, bas);
  robe.lineTo(cadre.left() + 4, bas - 12);
  robe.cubicTo(cadre.left() + 4, bas - 22, cx - 14, bas - 27, cx, bas - 27);
  robe.cubicTo(cx + 14, bas - 27, cadre.right() - 4, bas - 22, cadre.right() - 4, bas - 12);
  robe.lineTo(cadre.right() - 4, bas);
  robe.closeSubpath();
  QLinearGradient g(cadre.left(), 0, cadre.right(), 0);
  g.setColorAt(0, melange(teinte, Qt::black, 0.3));
  g.setColorAt(0.4, melange(teinte, Qt::white, 0.2));
  g.setColorAt(1, melange(teinte, Qt::black, 0.35));
  p.setPen(QPen(trait, 0.8));
  p.setBrush(g);
  p.drawPath(robe);
  // Gold trim down the middle with the suit on the chest.
  p.setPen(Qt::NoPen);
  p.setBrush(or_);
  p.drawRect(QRectF(cx - 4, bas - 26, 8, 26));
  pip(p, s, QPointF(cx, bas - 10), 9, false);
  for (double dx : {-17.0, 17.0}) {
    p.setBrush(or_);
    p.drawEllipse(QPointF(cx + dx, bas - 9), 2.2, 2.2);
  }

  // A white ruff at the neck.
  p.setPen(QPen(trait, 0.6));
  p.setBrush(QColor(250, 248, 240));
  p.drawEllipse(QPointF(cx, bas - 27), 12, 3.6);

  // Head.
  const QPointF tete(cx, bas - 38);
  if (r == 6) {  // long hair behind the queen's face
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 90, 40));
    p.drawRoundedRect(QRectF(tete.x() - 11, tete.y() - 8, 22, 20), 6, 6);
  }
  p.setPen(QPen(trait, 0.8));
  p.setBrush(QColor(250, 221, 190));
  p.drawEllipse(tete, 8.5, 10);
  if (r == 7) {  // the king's beard
    QPainterPath barbe;
    barbe.moveTo(tete.x() - 8.3, tete.y() + 1);
    barbe.cubicTo(tete.x() - 7, tete.y() + 14, tete.x() + 7, tete.y() + 14, tete.x() + 8.3,
                  tete.y() + 1);
    barbe.cubicTo(tete.x() + 4, tete.y() + 5, tete.x() - 4, tete.y() + 5, tete.x() - 8.3,
                  tete.y() + 1);
    p.setBrush(QColor(120, 110, 100));
    p.drawPath(barbe);
  }
  p.setPen(Qt::NoPen);
  p.setBrush(trait);
  p.drawEllipse(QPointF(tete.x() - 3.2, tete.y() - 1.5), 1.1, 1.1);
  p.drawEllipse(QPointF(tete.x() + 3.2, tete.y() - 1.5), 1.1, 1.1);
  if (r != 7) {
    p.setPen(QPen(QColor(190, 60, 60), 1));
    p.drawLine(QPointF(tete.x() - 2, tete.y() + 4.5), QPointF(tete.x() + 2, tete.y() + 4.5));
  }
  coiffe(p, r, s, cx, tete.y() - 7);
}

void figure(QPainter& p, int s, int r) {
  const QRectF cadre(23.5, 8.5, 59, H - 17);
  const QColor fonds[] = {QColor(214, 230, 250), QColor(252, 224, 230), QColor(252, 238, 186)};
  const QColor fond = fonds[r - 5];
  p.setPen(Qt::NoPen);
  p.setBrush(fond);
  p.drawRect(cadre);

  const QRectF moitie(cadre.left(), cadre.top(), cadre.width(), cadre.height() / 2);
  p.save();
  p.setClipRect(moitie);
  demiFigure(p, s, r, moitie);
  p.restore();
  p.save();
  p.translate(W / 2.0, H / 2.0);
  p.rotate(180);
  p.translate(-W / 2.0, -H / 2.0);
  p.setClipRect(moitie);
  demiFigure(p, s, r, moitie);
  p.restore();

  // The dividing band and the double frame.
  p.setPen(QPen(or_, 1.5));
  p.drawLine(QPointF(cadre.left(), H / 2.0), QPointF(cadre.right(), H / 2.0));
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(encreEnseigne(s), 1.2));
  p.drawRect(cadre);
  p.setPen(QPen(or_, 1));
  p.drawRect(cadre.adjusted(2, 2, -2, -2));
}

void as(QPainter& p, int s) {
  const QPointF centre(W / 2.0, H / 2.0);
  p.setPen(QPen(melange(encreEnseigne(s), papier, 0.6), 1));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(centre, 36, 36);
  p.setPen(QPen(melange(encreEnseigne(s), papier, 0.8), 3));
  p.drawEllipse(centre, 32, 32);
  const QRectF boite = boiteEnseigne(s, QRectF(centre.x() - 25, centre.y() - 25, 50, 50));
  dessineEnseigne(p, s, boite, true);
}

}  // namespace

QString indexRang(int r) {
  static const std::array<const char*, 9> noms{"", "7", "8", "9", "10", "V", "D", "R", "A"};
  return r >= 1 && r <= 8 ? QString::fromLatin1(noms[r]) : QString();
}

QImage dessineCarte(int c) {
  const int s = (c - 1) / 8 + 1, r = (c - 1) % 8 + 1;
  QImage carte = surface(W, H);
  carte.fill(papier);
  QPainter p(&carte);
  lisse(p);

  // A faint inner line gives the face a rounded border inside the grey edge.
  p.setPen(QPen(QColor(222, 220, 214), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(2.5, 2.5, W - 5, H - 5), 6, 6);

  for (int coinBas = 0; coinBas < 2; ++coinBas) {
    p.save();
    if (coinBas) {
      p.translate(W, H);
      p.rotate(180);
    }
    coin(p, s, r);
    p.restore();
  }

  if (r <= 4) {
    for (const Point& q : pips(r)) pip(p, s, QPointF(q.x, q.y), 21, q.y > H / 2.0 + 0.5);
  } else if (r == 8) {
    as(p, s);
  } else {
    figure(p, s, r);
  }

  p.setPen(QPen(bord, 1));
  p.setBrush(Qt::NoBrush);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.drawRect(0, 0, W - 1, H - 1);
  p.end();
  return carte.convertToFormat(QImage::Format_RGB32);
}

QImage plancheCartes() {
  QImage planche(8 * W, 4 * H, QImage::Format_RGB32);
  planche.fill(Qt::black);
  QPainter p(&planche);
  for (int c = 1; c <= 32; ++c) p.drawImage(images::celluleCarte(c).topLeft(), dessineCarte(c));
  p.end();
  return planche;
}

}  // namespace korval::gen
