// The table window on the X server, with a browser whose page is drawn
// through OpenGL as the real one's is: Qt then composes the whole window
// through OpenGL. A new game hides the browser and repaints the whole window;
// what the window's backing store then holds is what the screen shows: every
// button of the bar, and the table where the page was.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBackingStore>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QPointer>
#include <QTest>

#include "GradBtn.h"
#include "fenetretable.h"
#include "table_aides.h"
#include "vqoPanel.h"

namespace korval {
namespace {

// The browser: a child drawn through OpenGL that covers the table while shown.
class NavigateurOpenGL : public Navigateur {
 public:
  explicit NavigateurOpenGL(QWidget* parent) : vue(new QOpenGLWidget(parent)) {}
  void place(const QRect& zone) override { vue->setGeometry(zone); }
  void montre() override { vue->show(); }
  void cache() override { vue->hide(); }
  bool visible() const override { return vue->isVisible(); }
  void navigue(const QUrl&) override {}
  void navigueHtml(const QString&) override {}
  void rafraichit() override {}
  void arrete() override {}
  bool occupe() override { return false; }
  QPointer<QOpenGLWidget> vue;
};

class TableComposee : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "no X server";
    QOpenGLContext essai;
    QOffscreenSurface surface;
    surface.create();
    if (!essai.create() || !essai.makeCurrent(&surface)) GTEST_SKIP() << "no OpenGL";
    essai.doneCurrent();

    f = std::make_unique<TForm1>(test::environnementEssai(
        QStringLiteral("CODE-TEST"),
        [this](QWidget* parent) -> std::unique_ptr<Navigateur> {
          auto n = std::make_unique<NavigateurOpenGL>(parent);
          nav = n.get();
          return n;
        },
        [this] { return horloge.lis(); }));
    fenetres.coches["CheckBox4"] = false;  // no sound
    fenetres.reponseForm4 = 1;             // the user takes: the deal stops at the user's turn
    f->setFenetres(&fenetres);
    f->chargeIni();
    f->montre();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    ASSERT_TRUE(nav && nav->visible());  // the start page covers the table
    QTest::qWait(100);
  }

  // What the window last painted for the screen.
  QImage magasin() const {
    QPaintDevice* d = f->backingStore()->paintDevice();
    return d && d->devType() == QInternal::Image ? static_cast<QImage*>(d)->copy() : QImage();
  }

  // Pixels of `zone` (window coordinates) where `ecran` differs from `attendu`
  // (which starts at the zone's corner), counted every other pixel.
  static int ecarts(const QImage& ecran, const QRect& zone, const QImage& attendu, QPoint depuis) {
    int n = 0;
    for (int y = 0; y < zone.height(); y += 2)
      for (int x = 0; x < zone.width(); x += 2)
        if ((ecran.pixel(zone.x() + x, zone.y() + y) & 0xFFFFFF) !=
            (attendu.pixel(depuis.x() + x, depuis.y() + y) & 0xFFFFFF))
          ++n;
    return n;
  }

  test::FenetresFactices fenetres;
  test::HorlogeFactice horloge;
  NavigateurOpenGL* nav = nullptr;
  std::unique_ptr<TForm1> f;
};

TEST_F(TableComposee, ANewGameDrawsEveryButtonOfTheBarAndTheTableWhereThePageWas) {
  horloge.pas = 50;  // the bubbles end after a few frames
  f->table.nouvellepartieClick();
  QTest::qWait(100);
  ASSERT_FALSE(nav->visible());
  const QImage ecran = magasin();
  ASSERT_FALSE(ecran.isNull());

  for (TGradBtn* b : {f->GradBtn6, f->GradBtn3, f->GradBtn8, f->GradBtn1, f->GradBtn2, f->GradBtn7,
                      f->GradBtn5}) {
    const QRect zone(b->mapTo(f.get(), QPoint(0, 0)), b->size());
    EXPECT_EQ(ecarts(ecran, zone, b->grab().toImage(), {0, 0}), 0)
        << b->Caption().toStdString() << " is not on the screen";
  }
  // The table where the page was: the composition, but for the trump panel over it.
  const QRect table = f->surfaces()->rectangle();
  const QRect gauche(table.x(), f->panelAtout->geometry().bottom() + 1, table.width(),
                     table.bottom() - f->panelAtout->geometry().bottom());
  EXPECT_EQ(ecarts(ecran, gauche, f->surfaces()->Virtuel(), gauche.topLeft()), 0);
  const QRect droite(f->panelAtout->geometry().right() + 1, table.y(),
                     table.right() - f->panelAtout->geometry().right(), table.height());
  EXPECT_EQ(ecarts(ecran, droite, f->surfaces()->Virtuel(), droite.topLeft()), 0);
}

TEST_F(TableComposee, AFullRepaintKeepsEveryButtonOfTheBar) {
  nav->cache();
  QTest::qWait(100);
  for (int fois = 0; fois < 2; ++fois) {
    f->repaint();
    const QImage ecran = magasin();
    for (TGradBtn* b : {f->GradBtn3, f->GradBtn8, f->GradBtn5}) {
      const QRect zone(b->mapTo(f.get(), QPoint(0, 0)), b->size());
      EXPECT_EQ(ecarts(ecran, zone, b->grab().toImage(), {0, 0}), 0)
          << b->Caption().toStdString() << " after repaint " << fois;
    }
  }
}

}  // namespace
}  // namespace korval

// The tests need the X server (the one the test command starts); without one
// they are skipped on the offscreen platform.
int main(int argc, char** argv) {
  const bool liste = [&] {
    for (int i = 1; i < argc; ++i)
      if (QByteArray(argv[i]).startsWith("--gtest_list_tests")) return true;
    return false;
  }();
  qputenv("QT_QPA_PLATFORM", !liste && qEnvironmentVariableIsSet("DISPLAY") ? "xcb" : "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
