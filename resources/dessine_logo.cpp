// Draws the updater's 48 x 48 picture: a playing card with a heart on a green tile,
// with a circular arrow for "update". Usage: dessine_logo OUTPUT.jpg
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

QPainterPath coeur(QPointF centre, double taille) {
  QPainterPath p;
  const double t = taille;
  p.moveTo(centre.x(), centre.y() + 0.45 * t);
  p.cubicTo(centre.x() - 0.9 * t, centre.y() - 0.15 * t, centre.x() - 0.35 * t,
            centre.y() - 0.75 * t, centre.x(), centre.y() - 0.3 * t);
  p.cubicTo(centre.x() + 0.35 * t, centre.y() - 0.75 * t, centre.x() + 0.9 * t,
            centre.y() - 0.15 * t, centre.x(), centre.y() + 0.45 * t);
  return p;
}

QImage dessine() {
  QImage image(48, 48, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);

  QLinearGradient fond(0, 0, 0, 48);
  fond.setColorAt(0, QColor(0x2E, 0x8B, 0x57));
  fond.setColorAt(1, QColor(0x0B, 0x4D, 0x2A));
  p.fillRect(image.rect(), fond);

  // The card, slightly turned.
  p.save();
  p.translate(21, 24);
  p.rotate(-10);
  p.setPen(QPen(QColor(0x20, 0x20, 0x20), 1));
  p.setBrush(Qt::white);
  p.drawRoundedRect(QRectF(-11, -16, 22, 32), 3, 3);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xD0, 0x10, 0x20));
  p.drawPath(coeur(QPointF(0, 1), 11));
  p.restore();

  // The update arrow: three quarters of a circle ending in a head.
  p.setPen(QPen(QColor(0xFF, 0xD7, 0x00), 3, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  const QRectF cercle(30, 28, 14, 14);
  p.drawArc(cercle, 90 * 16, 270 * 16);
  QPainterPath tete;
  tete.moveTo(37, 24);
  tete.lineTo(42, 28);
  tete.lineTo(37, 32);
  tete.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xFF, 0xD7, 0x00));
  p.drawPath(tete);
  p.end();
  return image;
}

}  // namespace

int main(int argc, char* argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: dessine_logo FICHIER.jpg\n");
    return 2;
  }
  if (!dessine().save(QString::fromLocal8Bit(argv[1]), "JPG", 92)) {
    std::fprintf(stderr, "dessine_logo: impossible d'écrire %s\n", argv[1]);
    return 1;
  }
  return 0;
}
