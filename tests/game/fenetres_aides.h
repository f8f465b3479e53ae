// Helpers of the window tests: a table window stand-in holding the sky
// picture, suit pictures, and modal showings driven by real input events.
#pragma once

#include <gtest/gtest.h>

#include <QDialog>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTextLayout>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <map>

#include "dialogue.h"

namespace korval::test {

// A small sky texture whose every pixel differs from its neighbours.
inline QImage petiteTexture() {
  QImage t(23, 17, QImage::Format_RGB32);
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x) t.setPixel(x, y, qRgb(10 * x, 14 * y, 200));
  return t;
}

// A suit picture: a coloured block on a white ground, `w` x `h`.
inline QImage imageCouleur(int w, int h, QRgb couleur) {
  QImage i(w, h, QImage::Format_RGB32);
  i.fill(Qt::white);
  for (int y = h / 4; y < 3 * h / 4; ++y)
    for (int x = w / 4; x < 3 * w / 4; ++x) i.setPixel(x, y, couleur);
  return i;
}

// The four pictures at the sizes of the window descriptions.
inline ImagesCouleurs imagesCouleurs() {
  return {QImage(), imageCouleur(36, 31, qRgb(220, 0, 0)), imageCouleur(36, 35, qRgb(200, 0, 40)),
          imageCouleur(36, 37, qRgb(0, 0, 0)), imageCouleur(35, 39, qRgb(30, 30, 30))};
}

// The table window as the dialogs see it: a shown window that holds the
// hidden sky picture.
struct TableFactice {
  QWidget fenetre;
  QLabel* ImageCiel;
  TableFactice() {
    fenetre.setGeometry(100, 80, 1024, 768);
    ImageCiel = new QLabel(&fenetre);
    ImageCiel->setPixmap(QPixmap::fromImage(petiteTexture()));
    ImageCiel->hide();
    fenetre.show();
  }
};

// Opens `fenetre` modally through `ouvre` and, once it is shown and active,
// runs `action` (which should close it). A window still open 5 s later is
// closed with -99 so that a failing test ends. Returns what `ouvre` returns.
template <class R>
R pendantModal(QDialog& fenetre, const std::function<R()>& ouvre,
               const std::function<void()>& action) {
  QTimer garde;
  garde.setSingleShot(true);
  QObject::connect(&garde, &QTimer::timeout, &fenetre, [&fenetre] {
    if (fenetre.isVisible()) fenetre.done(-99);
  });
  garde.start(5000);
  QTimer::singleShot(0, &fenetre, [&fenetre, action] {
    if (!QTest::qWaitForWindowExposed(&fenetre)) return;
    fenetre.activateWindow();
    if (!QTest::qWaitForWindowActive(&fenetre)) return;
    action();
  });
  return ouvre();
}

// A left click in the middle of `w`, through the window system layer.
inline void clique(QWidget* w) {
  QWidget* fenetre = w->window();
  QTest::mouseClick(fenetre->windowHandle(), Qt::LeftButton, {},
                    w->mapTo(fenetre, w->rect().center()));
}

// A key pressed and released in the active window.
inline void touche(QWidget* fenetre, Qt::Key k) { QTest::keyClick(fenetre->windowHandle(), k); }

// The labels of `fenetre` that would read a text as markup (pictures aside);
// a name typed as "<u>gauche" must show as typed, never underlined.
inline QStringList etiquettesBalisees(const QWidget& fenetre) {
  QStringList r;
  for (const QLabel* l : fenetre.findChildren<QLabel*>())
    if (l->pixmap().isNull() && l->textFormat() != Qt::PlainText) r << l->objectName();
  return r;
}

// `l` shows its text as typed: plain, and as wide as the text's characters.
inline ::testing::AssertionResult afficheTelQuel(const QLabel* l) {
  const int largeur = QFontMetrics(l->font()).horizontalAdvance(l->text());
  if (l->textFormat() == Qt::PlainText && l->sizeHint().width() >= largeur)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << l->objectName().toStdString() << " shows \"" << l->text().toStdString() << "\" in "
         << l->sizeHint().width() << " pixels for " << largeur;
}

// The characters of `texte` as a line laid out in `police` shows them, from
// left to right, in a paragraph of direction `sens`; the direction controls,
// which show nothing, left out.
inline std::string vuDeGaucheADroite(const QString& texte, const QFont& police,
                                     Qt::LayoutDirection sens) {
  QTextLayout mise(texte, police);
  QTextOption option;
  option.setTextDirection(sens);
  mise.setTextOption(option);
  mise.beginLayout();
  QTextLine ligne = mise.createLine();
  ligne.setLineWidth(100000);
  mise.endLayout();
  std::multimap<qreal, QChar> places;
  for (int i = 0; i < texte.size(); ++i) {
    if (texte.at(i).category() == QChar::Other_Format) continue;
    for (const QGlyphRun& r : ligne.glyphRuns(i, 1))
      if (!r.positions().isEmpty()) {
        places.emplace(r.positions().front().x(), texte.at(i));
        break;
      }
  }
  QString vu;
  for (const auto& [x, c] : places) vu += c;
  return vu.toStdString();
}

// The same for what a plain-text label shows: its paragraph takes the
// direction of its text's first letter outside any isolate.
inline std::string vuDeGaucheADroite(const QLabel* l) {
  return vuDeGaucheADroite(l->text(), l->font(),
                           l->text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
}

// Where `w` lies in the client coordinates of `dans`.
inline QRect place(const QWidget* w, const QWidget* dans) {
  return QRect(w->mapTo(dans, QPoint(0, 0)), w->size());
}

}  // namespace korval::test
