// The gradient button's painting, checked pixel by pixel in its Offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <vector>

#include "GradBtn.h"
#include "outils.h"

namespace korval {
namespace {

using test::px;
using test::rgbDe;

// Repaints and returns a copy of the result.
QImage peint(TGradBtn& b) {
  b.Paint();
  return b.Offscreen();
}

// A left press in the button, left held (sent straight to the widget, so that
// the test library's own record of held buttons stays clear for other tests).
void presse(TGradBtn& b) {
  const QPointF ou(30, 10);
  // The fourth argument lists the buttons held, so the button sees the left button down during the
  // press.
  QMouseEvent e(QEvent::MouseButtonPress, ou, b.mapToGlobal(ou), Qt::LeftButton, Qt::LeftButton,
                Qt::NoModifier);
  QApplication::sendEvent(&b, &e);
}

// Step i of n between two colours, channel by channel.
TColor etape(TColor debut, TColor fin, int i, int n) {
  // Worked example with truncated division: red from 10 to 250 at step 3 of 255 gives 10 + 720/255
  // = 10 + 2 = 12.
  return couleurRGB(rouge(debut) + MulDivTrunc(i, rouge(fin) - rouge(debut), n),
                    vert(debut) + MulDivTrunc(i, vert(fin) - vert(debut), n),
                    bleu(debut) + MulDivTrunc(i, bleu(fin) - bleu(debut), n));
}

// A bare button: gradient only (no frame, no caption).
void degradeSeul(TGradBtn& b, TGradientStyle style, int w, int h, TColor debut, TColor fin) {
  b.setBtnFrameSize(0);  // before the size: the frame-size rule looks at the size
  b.resize(w, h);
  b.setGradientStyle(style);
  b.setBeginColor(debut);
  b.setEndColor(fin);
}

// Released, the columns run from 128 at the edges to 255 in the middle. At i = 10: 128 + 1270/37 =
// 128 + 34 = 162. Rows 0 and 24 can be checked because the frame size is 0.
TEST(GradBtnPeinture, BoutonDuJeuRelacheEtEnfonce) {
  // 75 wide, grey to white from the edges to the middle column.
  TGradBtn b;
  degradeSeul(b, TGradientStyle::gsHorizCenter, 75, 25, clGray, clWhite);
  QImage image = peint(b);
  EXPECT_EQ(px(image, 0, 12), 0x808080u);
  EXPECT_EQ(px(image, 74, 12), 0x808080u);
  EXPECT_EQ(px(image, 37, 12), 0xFFFFFFu);
  for (int i = 0; i <= 37; ++i) {
    const int c = 128 + MulDivTrunc(i, 127, 37);
    for (int colonne : {i, 74 - i})
      for (int ligne : {0, 24}) ASSERT_EQ(px(image, colonne, ligne), qRgb(c, c, c) & 0xFFFFFF) << i;
  }

  // Pressing swaps the colours, so the edges turn white and the middle turns grey.
  presse(b);
  ASSERT_FALSE(b.ButtonUp());
  image = peint(b);
  EXPECT_EQ(px(image, 0, 12), 0xFFFFFFu);
  EXPECT_EQ(px(image, 74, 12), 0xFFFFFFu);
  EXPECT_EQ(px(image, 37, 12), 0x808080u);
  for (int i = 0; i <= 37; ++i) {
    // At i = 10: 255 + (-1270/37) = 255 - 34 = 221.
    const int c = 255 + MulDivTrunc(i, -127, 37);  // truncated toward zero
    ASSERT_EQ(px(image, i, 5), qRgb(c, c, c) & 0xFFFFFF) << i;
    ASSERT_EQ(px(image, 74 - i, 5), qRgb(c, c, c) & 0xFFFFFF) << i;
  }
}

TEST(GradBtnPeinture, LignesDuBoutonParDefaut) {
  // 75 x 25, gsVertCenter, $800000 to $FFFF00: as constructed.
  TGradBtn b;
  b.setBtnFrameSize(0);
  const QImage image = peint(b);
  EXPECT_EQ(px(image, 10, 0), rgbDe(0x800000));
  EXPECT_EQ(px(image, 10, 24), rgbDe(0x800000));
  EXPECT_EQ(px(image, 10, 12), rgbDe(0xFFFF00));
  for (int i = 0; i <= 12; ++i) {
    // The expected values show that TColor keeps red in its low byte: 0x800000 is blue 128 and
    // 0xFFFF00 is green and blue 255. For row 6: green 1530/12 = 127 and blue 128 + 762/12 = 191.
    const QRgb attendu = qRgb(0, MulDivTrunc(i, 255, 12), 128 + MulDivTrunc(i, 127, 12)) & 0xFFFFFF;
    for (int x : {0, 37, 74}) {
      ASSERT_EQ(px(image, x, i), attendu) << "row " << i;
      ASSERT_EQ(px(image, x, 24 - i), attendu) << "row " << 24 - i;
    }
  }
}

TEST(GradBtnPeinture, LesSixStylesSelonLaFormule) {
  // Every channel differs between the two colours, and red and blue rise while green falls, so a
  // wrong step shows in all three.
  constexpr TColor kDebut = couleurRGB(10, 200, 40), kFin = couleurRGB(250, 20, 140);
  struct Point {
    int x, y, i, n;  // the pixel shows step i of n
  };
  struct Cas {
    const char* quoi;
    TGradientStyle style;
    int w, h;
    std::vector<Point> points;
  } cas[] = {
      // Bands of 256 steps over 75 columns: steps are skipped, each column is one band.
      {"horizontal bands",
       TGradientStyle::gsHorizontal,
       75,
       25,
       {{0, 12, 3, 255}, {37, 12, 129, 255}, {74, 12, 255, 255}, {74, 0, 255, 255}}},
      {"vertical bands",
       TGradientStyle::gsVertical,
       75,
       25,
       {{37, 0, 10, 255}, {37, 12, 133, 255}, {37, 24, 255, 255}, {0, 24, 255, 255}}},
      // 51 ellipses; the first overhangs by a third, the last is the middle pixel.
      {"ellipses",
       TGradientStyle::gsElliptic,
       75,
       25,
       {{0, 0, 9, 50},
        {74, 24, 9, 50},
        {37, 12, 50, 50},
        {10, 12, 28, 50},
        {37, 2, 26, 50},
        {60, 5, 25, 50}}},
      // Edges start at (0, 0, W + 2, H + 2) and move in by W/2/255 and H/2/255.
      {"rectangles",
       TGradientStyle::gsRectangle,
       75,
       25,
       {{0, 0, 5, 255}, {37, 0, 19, 255}, {74, 12, 12, 255}, {37, 12, 255, 255}}},
      {"rows from both edges",
       TGradientStyle::gsVertCenter,
       75,
       25,
       {{37, 0, 0, 12}, {37, 5, 5, 12}, {37, 19, 5, 12}, {37, 12, 12, 12}}},
      {"columns from both edges",
       TGradientStyle::gsHorizCenter,
       75,
       25,
       {{0, 12, 0, 37}, {10, 12, 10, 37}, {64, 3, 10, 37}, {37, 12, 37, 37}}},
      {"even height: the two middle rows end in EndColor",
       TGradientStyle::gsVertCenter,
       75,
       24,
       {{5, 11, 12, 12}, {5, 12, 12, 12}, {5, 10, 10, 12}, {5, 13, 10, 12}, {5, 23, 0, 12}}},
      {"even width: the two middle columns end in EndColor",
       TGradientStyle::gsHorizCenter,
       40,
       10,
       {{19, 5, 20, 20}, {20, 5, 20, 20}, {39, 5, 0, 20}}},
  };
  // A fresh button for each case, so no setting carries over.
  for (const Cas& c : cas) {
    TGradBtn b;
    degradeSeul(b, c.style, c.w, c.h, kDebut, kFin);
    const QImage image = peint(b);
    for (const Point& p : c.points)
      EXPECT_EQ(px(image, p.x, p.y), rgbDe(etape(kDebut, kFin, p.i, p.n)))
          << c.quoi << " at (" << p.x << ", " << p.y << ")";
  }
}

TEST(GradBtnPeinture, CouleurSystemeDansUnDegradePriseBrute) {
  // $FF000014 is the highlight colour elsewhere, but the gradient reads red 20.
  TGradBtn b;
  degradeSeul(b, TGradientStyle::gsHorizCenter, 75, 25, clBtnHighlight, clWhite);
  const QImage image = peint(b);
  EXPECT_EQ(px(image, 0, 12), qRgb(20, 0, 0) & 0xFFFFFF);
  EXPECT_EQ(px(image, 37, 12), 0xFFFFFFu);
}

TEST(GradBtnPeinture, AnneauxDuCadre) {
  // Three distinct pure colours, so each pixel tells which ring or the inside it belongs to.
  constexpr TColor kClair = 0x0000FF, kOmbre = 0xFF0000, kFond = 0x00FF00;
  struct Point {
    int x, y;
    TColor relache, enfonce;
  };
  const Point points[] = {
      // Outer ring: top row but its last pixel, left column but its last pixel.
      {0, 0, kClair, kOmbre},
      {73, 0, kClair, kOmbre},
      {74, 0, kOmbre, kClair},  // top-right corner takes the bottom-right colour
      {0, 23, kClair, kOmbre},
      {0, 24, kOmbre, kClair},  // so does the bottom-left corner
      {74, 24, kOmbre, kClair},
      {37, 24, kOmbre, kClair},
      {74, 12, kOmbre, kClair},
      // Inner ring (1, 1)-(73, 23).
      {1, 1, kClair, kOmbre},
      {72, 1, kClair, kOmbre},
      {73, 1, kOmbre, kClair},
      {1, 22, kClair, kOmbre},
      {1, 23, kOmbre, kClair},
      {73, 23, kOmbre, kClair},
      {37, 1, kClair, kOmbre},
      {37, 23, kOmbre, kClair},
      // Inside the frame.
      {2, 2, kFond, kFond},
      {72, 22, kFond, kFond},
  };
  TGradBtn b;
  degradeSeul(b, TGradientStyle::gsVertCenter, 75, 25, kFond, kFond);
  // Set after degradeSeul: 2 is within 25 div 2 - 5 = 7, so it is kept.
  b.setBtnFrameSize(2);
  b.setBtnHiliteClr(kClair);
  b.setBtnShadowClr(kOmbre);
  QImage image = peint(b);
  for (const Point& p : points)
    EXPECT_EQ(px(image, p.x, p.y), rgbDe(p.relache)) << "released (" << p.x << ", " << p.y << ")";
  // Pressed, each ring swaps its highlight and shadow sides.
  presse(b);
  image = peint(b);
  for (const Point& p : points)
    EXPECT_EQ(px(image, p.x, p.y), rgbDe(p.enfonce)) << "pressed (" << p.x << ", " << p.y << ")";
}

TEST(GradBtnPeinture, CadreParDefautAuxCouleursDuTheme) {
  TGradBtn b;
  const QImage image = peint(b);
  // Unlike in the gradient, the frame's system colours are resolved through the button's palette.
  EXPECT_EQ(px(image, 0, 0), rgbDe(versQColor(clBtnHighlight, b.palette())));
  EXPECT_EQ(px(image, 74, 24), rgbDe(versQColor(clBtnShadow, b.palette())));
}

// A size is taken only up to min(w, h) div 2 - 5. Above that, the default 1 stays. For 75 x 25 the
// limit is 25 div 2 - 5 = 7.
TEST(GradBtnPeinture, RegleDeLEpaisseurDuCadre) {
  struct Cas {
    QSize taille;
    int demande, obtenu;
    const char* pourquoi;
  } cas[] = {
      {{75, 25}, 8, 1, "above 25 div 2 - 5: ignored"},
      {{75, 25}, 7, 7, "the largest value on the default button"},
      {{75, 25}, -3, -3, "no lower bound"},
      {{75, 25}, 0, 0, "zero draws no frame"},
      {{40, 100}, 16, 1, "the width limits too: 40 div 2 - 5 = 15"},
      {{40, 100}, 15, 15, "within both limits"},
  };
  for (const Cas& c : cas) {
    TGradBtn b;
    b.resize(c.taille);
    b.setBtnFrameSize(c.demande);
    EXPECT_EQ(b.BtnFrameSize(), c.obtenu) << c.pourquoi;
  }
}

TEST(GradBtnPeinture, EpaisseurNegativeSansCadre) {
  TGradBtn b;
  b.setBtnFrameSize(-3);
  b.setBtnHiliteClr(0x0000FF);
  const QImage image = peint(b);
  // With no frame, (0, 0) shows the gradient's first row.
  EXPECT_EQ(px(image, 0, 0), rgbDe(0x800000));  // the gradient's edge row
  EXPECT_EQ(px(image, 0, 12), rgbDe(0xFFFF00));
}

TEST(GradBtnPeinture, LeCadreNEstPasReverifieAuRedimensionnement) {
  TGradBtn b;
  b.setBtnFrameSize(7);
  b.resize(10, 6);  // rings now meet in the middle: the paint must still succeed
  b.setBtnHiliteClr(0x0000FF);
  b.setBtnShadowClr(0xFF0000);
  const QImage image = peint(b);
  EXPECT_EQ(b.BtnFrameSize(), 7);
  EXPECT_EQ(px(image, 0, 0), rgbDe(0x0000FF));
  EXPECT_EQ(px(image, 9, 5), rgbDe(0xFF0000));
}

TEST(GradBtnPeinture, TresPetitsBoutons) {
  const TGradientStyle styles[] = {
      TGradientStyle::gsHorizontal,   TGradientStyle::gsVertical,   TGradientStyle::gsElliptic,
      TGradientStyle::gsRectangle,    TGradientStyle::gsVertCenter, TGradientStyle::gsHorizCenter,
      static_cast<TGradientStyle>(6),  // beyond the last style: no gradient
  };
  // QSize::isEmpty holds when either side is 0 or less. In that case Offscreen is expected to be 0
  // x 0; otherwise it has the widget's size.
  const QSize tailles[] = {{0, 0}, {1, 1}, {1, 25}, {75, 1}, {2, 2}, {0, 25}, {3, 0}};
  for (TGradientStyle s : styles)
    for (QSize t : tailles) {
      TGradBtn b;
      b.resize(t);
      b.setGradientStyle(s);
      b.setCaption("&Ok");
      b.Paint();
      EXPECT_EQ(b.Offscreen().size(), t.isEmpty() ? QSize(0, 0) : t);
    }
  // With a half size of 0 the one row (column) takes BeginColor.
  struct Cas {
    TGradientStyle style;
    QSize taille;
  } cas[] = {{TGradientStyle::gsVertCenter, {75, 1}}, {TGradientStyle::gsHorizCenter, {1, 25}}};
  for (const Cas& c : cas) {
    TGradBtn b;
    degradeSeul(b, c.style, c.taille.width(), c.taille.height(), 0x112233, 0xFFFFFF);
    const QImage image = peint(b);
    EXPECT_EQ(px(image, 0, 0), rgbDe(0x112233));
    EXPECT_EQ(px(image, c.taille.width() - 1, c.taille.height() - 1), rgbDe(0x112233));
  }
}

// origineLegende(w, h, tw, th, j, a). Centred: x = (75 - 36) / 2 = 19 and y = (25 - 13) / 2 = 6,
// plus a when pressed. Left gives x = 2; right gives x = 75 - 36 - 2 = 37. Division truncates
// toward zero, so (30 - 45) / 2 = -7.
TEST(GradBtnPeinture, PlacementDeLaLegende) {
  using J = TJustification;
  struct Cas {
    int w, h, tw, th;
    J j;
    int a;
    QPoint attendu;
    const char* quoi;
  } cas[] = {
      {75, 25, 36, 13, J::jCenter, 0, {19, 6}, "released"},
      {75, 25, 36, 13, J::jCenter, 1, {20, 7}, "pressed: one pixel right and down"},
      {75, 25, 36, 13, J::jLeft, 0, {2, 6}, "left"},
      {75, 25, 36, 13, J::jRight, 0, {37, 6}, "right"},
      {75, 25, 36, 13, J::jRight, 1, {38, 7}, "right, pressed"},
      {75, 10, 36, 13, J::jCenter, 0, {19, -1}, "taller than the button: -3 div 2 is -1"},
      {30, 10, 45, 13, J::jCenter, 0, {-7, -1}, "wider than the button"},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(TGradBtn::origineLegende(c.w, c.h, c.tw, c.th, c.j, c.a), c.attendu) << c.quoi;
}

TEST(GradBtnPeinture, LegendeSansMarques) {
  struct Cas {
    const char* legende;
    const char* simple;
  } cas[] = {
      {"A&&B", "A&B"}, {"&Ok", "Ok"}, {"Ok&", "Ok&"},
      {"", ""},        {"&", "&"},    {"&Nouvelle &Partie", "Nouvelle Partie"},
  };
  // PlainCaption is read after a paint. A doubled && becomes &, a & before a letter is dropped,
  // and a trailing or lone & stays.
  for (const Cas& c : cas) {
    TGradBtn b;
    b.setCaption(QString::fromUtf8(c.legende));
    b.Paint();
    EXPECT_EQ(b.PlainCaption(), QString::fromUtf8(c.simple)) << c.legende;
  }
}

// Caption layers on a flat green button, with a sharp (not anti-aliased) font
// so that every pixel of the text is exactly its layer's colour.
class Couches : public ::testing::Test {
 protected:
  // Each layer has its own pure colour, so counting the pixels of one colour isolates that layer.
  static constexpr TColor kFond = 0x00FF00, kPolice = 0x000000, kClair = 0x0000FF,
                          kOmbre = 0xFF0000, kGrise = 0x00FFFF;

  static QFont policeNette() {
    // Text at 13 pixels without anti-aliasing, so no blended colours appear.
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(13);
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
  }

  void prepare(TGradBtn& b, const QString& legende) {
    // A flat green gradient with no frame, so only caption pixels differ from kFond.
    degradeSeul(b, TGradientStyle::gsVertCenter, 75, 25, kFond, kFond);
    b.setFont(policeNette());
    b.setCaption(legende);
    b.setFontColor(kPolice);
    b.setTxtHiliteClr(kClair);
    b.setTxtShadowClr(kOmbre);
    b.setDisabledColor(kGrise);
  }

  // Pixels of the main layer alone: a normal caption, enabled, released.
  std::vector<QPoint> principale(const QString& legende,
                                 TJustification j = TJustification::jCenter) {
    // Only the tsNormal main layer is drawn, so the black pixels are exactly the text.
    TGradBtn b;
    prepare(b, legende);
    b.setJustification(j);
    b.setTextStyle(TTextStyle::tsNormal);
    const QImage image = peint(b);
    std::vector<QPoint> m;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (px(image, x, y) == rgbDe(kPolice)) m.emplace_back(x, y);
    return m;
  }

  struct Couche {
    QPoint decalage;
    TColor couleur;
  };
  // The main layer's pixels drawn again at each layer's offset, in order.
  static QImage empile(const std::vector<QPoint>& m, const std::vector<Couche>& couches) {
    // Layers are drawn in list order, later ones over earlier ones; points that fall off the 75 x
    // 25 image are dropped.
    QImage image(75, 25, QImage::Format_RGB32);
    image.fill(rgbDe(kFond));
    for (const Couche& c : couches)
      for (QPoint p : m) {
        const QPoint q = p + c.decalage;
        if (image.rect().contains(q)) image.setPixel(q, rgbDe(c.couleur));
      }
    return image;
  }

  static int ecarts(const QImage& a, const QImage& b) {
    // Counts differing pixels; both images are expected to be 75 x 25.
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) n += px(a, x, y) != px(b, x, y);
    return n;
  }
};

TEST_F(Couches, LaPrincipaleDansSaBoite) {
  TGradBtn b;
  prepare(b, "Quitter");
  b.Paint();
  const QFontMetrics fm(policeNette(), &b.Offscreen());
  const QPoint o = TGradBtn::origineLegende(75, 25, fm.horizontalAdvance("Quitter"), fm.height(),
                                            TJustification::jCenter, 0);
  const std::vector<QPoint> m = principale("Quitter");
  ASSERT_GT(m.size(), 20u);
  // The text box starts at origineLegende's origin and is the advance wide and one font height
  // tall.
  const QRect boite(o, QSize(fm.horizontalAdvance("Quitter"), fm.height()));
  for (QPoint p : m) ASSERT_TRUE(boite.contains(p)) << p.x() << ", " << p.y();
}

// Each case rebuilds the expected image from the main layer's pixels and the layers in drawing
// order. Raised puts the highlight at (-1, -1); heavy adds the shadow at (1, 1); inset swaps them.
// A disabled button is drawn inset with the main layer in DisabledColor.
TEST_F(Couches, StylesOmbresEtEtats) {
  const QString legende = QStringLiteral("Quitter");
  const std::vector<QPoint> m = principale(legende);
  const QPoint haut(-1, -1), bas(1, 1), ici(0, 0);
  struct Cas {
    const char* quoi;
    TTextStyle style;
    TShadeType ombre;
    bool actif;
    std::vector<Couche> couches;
  } cas[] = {
      {"normal", TTextStyle::tsNormal, TShadeType::stHeavy, true, {{ici, kPolice}}},
      {"raised", TTextStyle::tsRaised, TShadeType::stLight, true, {{haut, kClair}, {ici, kPolice}}},
      {"raised, heavy",
       TTextStyle::tsRaised,
       TShadeType::stHeavy,
       true,
       {{haut, kClair}, {bas, kOmbre}, {ici, kPolice}}},
      {"inset", TTextStyle::tsInset, TShadeType::stLight, true, {{bas, kClair}, {ici, kPolice}}},
      {"inset, heavy",
       TTextStyle::tsInset,
       TShadeType::stHeavy,
       true,
       {{haut, kOmbre}, {bas, kClair}, {ici, kPolice}}},
      {"disabled normal is drawn inset",
       TTextStyle::tsNormal,
       TShadeType::stLight,
       false,
       {{bas, kClair}, {ici, kGrise}}},
      {"disabled raised, heavy",
       TTextStyle::tsRaised,
       TShadeType::stHeavy,
       false,
       {{haut, kOmbre}, {bas, kClair}, {ici, kGrise}}},
  };
  for (const Cas& c : cas) {
    TGradBtn b;
    prepare(b, legende);
    b.setTextStyle(c.style);
    b.setTextShadeType(c.ombre);
    b.setEnabled(c.actif);
    EXPECT_EQ(ecarts(peint(b), empile(m, c.couches)), 0) << c.quoi;
  }
}

TEST_F(Couches, EnfonceUnPixelADroiteEtEnBas) {
  const std::vector<QPoint> m = principale("Quitter");
  TGradBtn b;
  prepare(b, "Quitter");
  b.setTextStyle(TTextStyle::tsNormal);
  presse(b);
  // Pressed, the whole caption moves by (1, 1).
  EXPECT_EQ(ecarts(peint(b), empile(m, {{{1, 1}, kPolice}})), 0);
}

TEST_F(Couches, Justification) {
  TGradBtn b;
  prepare(b, "Quitter");
  b.Paint();
  const int tw = QFontMetrics(policeNette(), &b.Offscreen()).horizontalAdvance("Quitter");
  const std::vector<QPoint> centre = principale("Quitter");
  struct Cas {
    TJustification j;
    int x;
  } cas[] = {{TJustification::jLeft, 2}, {TJustification::jRight, 75 - tw - 2}};
  for (const Cas& c : cas) {
    // The shift from the centred x. If tw were 41, the centre would be (75 - 41) / 2 = 17, and
    // left (x = 2) would shift by -15.
    const int decalage = c.x - (75 - tw) / 2;
    EXPECT_EQ(ecarts(empile(principale("Quitter", c.j), {{{0, 0}, kPolice}}),
                     empile(centre, {{{decalage, 0}, kPolice}})),
              0)
        << static_cast<int>(c.j);
  }
}

TEST_F(Couches, AccelerateurSouligneEtEsperluetteDoublee) {
  // "&Quitter" shows "Quitter" with its Q underlined: more pixels, same place.
  const std::vector<QPoint> simple = principale("Quitter");
  const std::vector<QPoint> marque = principale("&Quitter");
  // The underline under Q adds pixels on top of the plain caption's.
  EXPECT_GT(marque.size(), simple.size());
  // "A&&B" shows "A&B" whole: its B is not cut off at the width of "AB".
  TGradBtn b;
  prepare(b, "A&&B");
  b.Paint();
  const QFontMetrics fm(policeNette(), &b.Offscreen());
  // x is where the centred "A&B" starts. Pixels beyond the advance of "A&" belong to the B.
  const int x = (75 - fm.horizontalAdvance("A&B")) / 2;
  int apresEsperluette = 0;
  for (QPoint p : principale("A&&B")) apresEsperluette += p.x() >= x + fm.horizontalAdvance("A&");
  // More than 5 such pixels means the B was drawn.
  EXPECT_GT(apresEsperluette, 5);
}

// An empty caption leaves only the background for every style, enabled or not, even with heavy
// shading.
TEST_F(Couches, LegendeVideInvisible) {
  for (TTextStyle s : {TTextStyle::tsNormal, TTextStyle::tsRaised, TTextStyle::tsInset})
    for (bool actif : {true, false}) {
      TGradBtn b;
      prepare(b, QString());
      b.setTextStyle(s);
      b.setTextShadeType(TShadeType::stHeavy);
      b.setEnabled(actif);
      EXPECT_EQ(ecarts(peint(b), empile({}, {})), 0) << static_cast<int>(s) << actif;
    }
}

TEST(GradBtnPeinture, LeWidgetMontreOffscreen) {
  QWidget fenetre;
  auto* b = new TGradBtn(&fenetre);
  b->setCaption("&Donner");
  const QImage vue = test::capture(*b);
  // The on-screen capture of the widget is compared with Offscreen converted to the capture's
  // RGB32 format.
  EXPECT_EQ(vue, b->Offscreen().convertToFormat(QImage::Format_RGB32));
}

// Renders the six styles, released and pressed, into one picture for a look
// (gradbtn_styles.png beside the test program).
TEST(GradBtnPeinture, ApercuDesSixStyles) {
  const char* noms[] = {"gsHorizontal", "gsVertical",   "gsElliptic",
                        "gsRectangle",  "gsVertCenter", "gsHorizCenter"};
  // Six columns of 130 pixels and two rows of 40, with a 10-pixel margin, for the 120 x 30
  // buttons.
  QImage apercu(6 * 130 + 10, 2 * 40 + 10, QImage::Format_RGB32);
  apercu.fill(Qt::lightGray);
  std::vector<QImage> vus;
  for (int s = 0; s < 6; ++s)
    for (int enfonce = 0; enfonce < 2; ++enfonce) {
      TGradBtn b;
      b.resize(120, 30);
      b.setGradientStyle(static_cast<TGradientStyle>(s));
      b.setTextShadeType(TShadeType::stHeavy);
      b.setCaption(QString::fromLatin1(noms[s]));
      // The second row holds the pressed buttons.
      if (enfonce) presse(b);
      const QImage image = peint(b);
      vus.push_back(image);
      QPainter(&apercu).drawImage(10 + s * 130, 10 + enfonce * 40, image);
    }
  // All twelve pictures are compared pair by pair; each must differ from every other.
  for (std::size_t i = 0; i < vus.size(); ++i)
    for (std::size_t j = i + 1; j < vus.size(); ++j) EXPECT_NE(vus[i], vus[j]) << i << " " << j;
  // Saved beside the test program; the test fails if the file cannot be written.
  EXPECT_TRUE(
      apercu.save(QDir(QCoreApplication::applicationDirPath()).filePath("gradbtn_styles.png")));
}

}  // namespace
}  // namespace korval
