// The gradient button's state and input: real mouse and key events through
// the window system layer of a shown window.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMetaProperty>
#include <QTest>
#include <string>
#include <vector>

#include "GradBtn.h"
#include "outils.h"

namespace korval {
namespace {

using test::px;
using test::rgbDe;

// The test compares BeginColor and EndColor against these two values to tell whether a press has
// swapped them.
constexpr TColor kDebut = 0x800000, kFin = 0xFFFF00;  // the default colours

// Gives a one-letter tag for the journal; any button other than left, right or middle is logged as
// "?".
std::string nomBouton(Qt::MouseButton b) {
  return b == Qt::LeftButton ? "L" : b == Qt::RightButton ? "R" : b == Qt::MiddleButton ? "M" : "?";
}

// Each test gets a shown, active 240 x 100 window. The button sits at (10, 10) and a line edit
// below it holds the focus, so a focus gain by the button can be seen. The handlers append to
// journal, etats and vuAuClic in the order they are called.
class Entrees : public ::testing::Test {
 protected:
  void SetUp() override {
    fenetre.resize(240, 100);
    b = new TGradBtn(&fenetre);
    b->move(10, 10);
    b->setCaption("&Quitter");
    autre = new QLineEdit(&fenetre);
    autre->setGeometry(10, 60, 100, 25);
    // The logged coordinates are the ones the button hands to its handler. They are button-local,
    // matching the points the tests pass to appuie and relache.
    b->OnMouseDown = [this](TGradBtn*, Qt::MouseButton bt, TShiftState s, int x, int y) {
      journal.push_back("down " + nomBouton(bt) + " " + std::to_string(x) + "," +
                        std::to_string(y));
      etats.push_back(s);
    };
    b->OnMouseUp = [this](TGradBtn*, Qt::MouseButton bt, TShiftState s, int x, int y) {
      journal.push_back("up " + nomBouton(bt) + " " + std::to_string(x) + "," + std::to_string(y));
      etats.push_back(s);
    };
    // The state is captured inside the handler, so the test sees what the button had already done
    // before calling OnClick.
    b->OnClick = [this](TGradBtn* s) {
      journal.push_back("click");
      // What the screen shows when the handler starts.
      vuAuClic.push_back(
          {s->ButtonUp(), s->BeginColor(), s->EndColor(), px(s->Offscreen(), 4, 12)});
    };
    b->OnMouseEnter = [this](TGradBtn*) { journal.push_back("enter"); };
    b->OnMouseLeave = [this](TGradBtn*) { journal.push_back("leave"); };
    // Key clicks and mouse events go through the window handle and need an exposed, active window.
    // The focus moves to the line edit only after that, so every test starts with the button
    // unfocused.
    fenetre.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
    fenetre.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenetre));
    autre->setFocus();
    // Flushes the focus change and the first paints before the test body runs.
    QCoreApplication::processEvents();
  }

  // Events sent to the QWindow pass through Qt's window system layer and are routed like real
  // input, instead of being delivered straight to the widget.
  QWindow* fw() { return fenetre.windowHandle(); }
  // Converts a button-local point to window coordinates. With the button at (10, 10), (30, 10)
  // becomes (40, 20).
  QPoint ou(QPoint p) { return b->mapTo(&fenetre, p); }
  void appuie(Qt::MouseButton bt, QPoint p) { QTest::mousePress(fw(), bt, {}, ou(p)); }
  void relache(Qt::MouseButton bt, QPoint p) { QTest::mouseRelease(fw(), bt, {}, ou(p)); }
  void deplace(QPoint p) { QTest::mouseMove(fw(), ou(p)); }
  // Brings the pointer over the button from outside, and forgets that entry.
  void survole(QPoint p) {
    // (-5, -5) lies outside the button (window point (5, 5)), so the next move is a real entry.
    deplace({-5, -5});
    deplace(p);
    journal.clear();
  }
  // The middle row of the button as last painted (left of the caption, right
  // of the focus rectangle), after pending paints have run.
  QRgb milieuAffiche() {
    // Runs the pending update() paints, so that Offscreen reflects the current state.
    QCoreApplication::processEvents();
    // With the default gsVertCenter, row 12 is the middle row and shows EndColor. It therefore
    // reads kFin when released and kDebut when pressed with swapped colours.
    return px(b->Offscreen(), 4, 12);
  }
  // Drops enter and leave, whose presence depends on where the pointer was before the test began.
  std::vector<std::string> sansSurvol() const {
    std::vector<std::string> r;
    for (const std::string& e : journal)
      if (e != "enter" && e != "leave") r.push_back(e);
    return r;
  }

  // A snapshot taken at the start of OnClick: the press state, both gradient colours and the
  // middle pixel as painted.
  struct VuAuClic {
    bool buttonUp;
    TColor begin, end;
    QRgb milieu;
  };
  QWidget fenetre;
  TGradBtn* b = nullptr;
  QLineEdit* autre = nullptr;
  std::vector<std::string> journal;
  std::vector<TShiftState> etats;
  std::vector<VuAuClic> vuAuClic;
};

using Journal = std::vector<std::string>;

// A left press with no prior hover, then a release at the same spot.
TEST_F(Entrees, ClicGaucheDedans) {
  appuie(Qt::LeftButton, {30, 10});
  EXPECT_FALSE(b->ButtonUp());
  // The left press takes the focus away from the line edit.
  EXPECT_TRUE(b->hasFocus());
  EXPECT_EQ(b->BeginColor(), kFin);  // exchanged while pressed
  EXPECT_EQ(b->EndColor(), kDebut);
  EXPECT_EQ(milieuAffiche(), rgbDe(kDebut));

  relache(Qt::LeftButton, {30, 10});
  // The click comes before the OnMouseUp handler.
  EXPECT_EQ(sansSurvol(), (Journal{"down L 30,10", "click", "up L 30,10"}));
  ASSERT_EQ(vuAuClic.size(), 1u);
  // Released, with the assigned colours, and already painted so.
  EXPECT_TRUE(vuAuClic[0].buttonUp);
  EXPECT_EQ(vuAuClic[0].begin, kDebut);
  EXPECT_EQ(vuAuClic[0].end, kFin);
  // The released colours were painted before OnClick ran; kFin in the middle row means the swap
  // had already been undone on screen.
  EXPECT_EQ(vuAuClic[0].milieu, rgbDe(kFin));
  EXPECT_FALSE(b->ClickDone());
  EXPECT_TRUE(b->ButtonUp());
  EXPECT_EQ(b->BeginColor(), kDebut);
  EXPECT_EQ(b->EndColor(), kFin);
}

// A press inside, then a drag out of the button.
TEST_F(Entrees, GlisseDehorsEtRelacheDehors) {
  survole({30, 10});
  appuie(Qt::LeftButton, {30, 10});
  // Window point (160, 80) is beyond the 75 x 25 button.
  deplace({150, 70});
  // Leaving ends the press at once, with a mouse up at (0, 0).
  EXPECT_TRUE(b->ButtonUp());
  EXPECT_EQ(b->BeginColor(), kDebut);
  EXPECT_EQ(milieuAffiche(), rgbDe(kFin));
  relache(Qt::LeftButton, {150, 70});
  // The synthetic up at (0, 0) comes before the leave. The real release is still reported, with
  // its outside point, because Qt sends it to the widget that got the press; it gives no click.
  EXPECT_EQ(journal, (Journal{"down L 30,10", "up L 0,0", "leave", "up L 150,70"}));
  ASSERT_EQ(etats.size(), 3u);
  // etats[1] belongs to the synthetic up: the left button is still reported as held.
  EXPECT_EQ(etats[1], (TShiftState{Qt::NoModifier, Qt::LeftButton}));
  EXPECT_TRUE(b->ButtonUp());
  EXPECT_EQ(b->BeginColor(), kDebut);
  EXPECT_EQ(b->EndColor(), kFin);
}

// Dragging out and back in with the button still held.
TEST_F(Entrees, GlisseDehorsEtRevient) {
  survole({30, 10});
  appuie(Qt::LeftButton, {30, 10});
  deplace({150, 70});
  deplace({40, 12});
  // Back in with the button held: pressed again by a mouse down at (0, 0).
  EXPECT_FALSE(b->ButtonUp());
  EXPECT_EQ(b->BeginColor(), kFin);
  relache(Qt::LeftButton, {40, 12});
  // Re-entering logs a synthetic down at (0, 0) before the enter, and releasing inside then clicks
  // once.
  EXPECT_EQ(journal, (Journal{"down L 30,10", "up L 0,0", "leave", "down L 0,0", "enter", "click",
                              "up L 40,12"}));
  EXPECT_EQ(vuAuClic.size(), 1u);
  EXPECT_TRUE(b->ButtonUp());
  EXPECT_EQ(b->BeginColor(), kDebut);
}

// Right and middle presses only take the focus: no swap, no click.
TEST_F(Entrees, BoutonsDroitEtMilieuPrennentLeFocusSeulement) {
  struct Cas {
    Qt::MouseButton bouton;
    const char* nom;
  } cas[] = {{Qt::RightButton, "R"}, {Qt::MiddleButton, "M"}};
  for (const Cas& c : cas) {
    // Resetting the focus each round lets hasFocus prove that this very press took it.
    autre->setFocus();
    journal.clear();
    appuie(c.bouton, {30, 10});
    EXPECT_TRUE(b->hasFocus()) << c.nom;
    EXPECT_TRUE(b->ButtonUp()) << c.nom;
    EXPECT_EQ(b->BeginColor(), kDebut) << c.nom;
    EXPECT_EQ(milieuAffiche(), rgbDe(kFin)) << c.nom;
    relache(c.bouton, {30, 10});
    const std::string n = c.nom;
    EXPECT_EQ(sansSurvol(), (Journal{"down " + n + " 30,10", "up " + n + " 30,10"}));
  }
  EXPECT_TRUE(vuAuClic.empty());
}

// With swapping off, the gradient keeps its colours. Only the frame shows the press: pixel (0, 0)
// takes the shadow colour while pressed and the highlight colour after release.
TEST_F(Entrees, SansEchangeDeCouleurs) {
  b->setSwapColors(false);
  b->setBtnHiliteClr(0x0000FF);
  b->setBtnShadowClr(0xFF0000);
  appuie(Qt::LeftButton, {30, 10});
  EXPECT_FALSE(b->ButtonUp());
  EXPECT_EQ(b->BeginColor(), kDebut);
  EXPECT_EQ(milieuAffiche(), rgbDe(kFin));
  EXPECT_EQ(px(b->Offscreen(), 0, 0), rgbDe(0xFF0000));  // only the frame sinks
  relache(Qt::LeftButton, {30, 10});
  EXPECT_EQ(vuAuClic.size(), 1u);
  EXPECT_EQ(px(b->Offscreen(), 0, 0), rgbDe(0x0000FF));
}

// Return twice, keypad Enter, q, Shift+Q and Alt+Q make six clicks. None of them shows a pressed
// state or swapped colours.
TEST_F(Entrees, EntreeEtAccelerateurRepetes) {
  b->setFocus();
  QCoreApplication::processEvents();
  QTest::keyClick(fw(), Qt::Key_Return);
  QTest::keyClick(fw(), Qt::Key_Return);
  QTest::keyClick(fw(), Qt::Key_Enter, Qt::KeypadModifier);
  QTest::keyClick(fw(), Qt::Key_Q);                     // q
  QTest::keyClick(fw(), Qt::Key_Q, Qt::ShiftModifier);  // Q
  QTest::keyClick(fw(), Qt::Key_Q, Qt::AltModifier);    // Alt+Q
  ASSERT_EQ(vuAuClic.size(), 6u);
  for (const VuAuClic& v : vuAuClic) {
    EXPECT_TRUE(v.buttonUp);
    EXPECT_EQ(v.begin, kDebut);
    EXPECT_EQ(v.milieu, rgbDe(kFin));
  }
  EXPECT_TRUE(b->ButtonUp());
  EXPECT_EQ(milieuAffiche(), rgbDe(kFin));
  EXPECT_FALSE(b->ClickDone());
}

TEST_F(Entrees, AccelerateurDepuisUnAutreControle) {
  // Alt and the accelerator reach the button while a text field has the focus;
  // the plain letter goes to the text field.
  autre->setFocus();
  // Without Alt, the letter goes to the focused line edit.
  QTest::keyClick(fw(), Qt::Key_Q);
  EXPECT_TRUE(vuAuClic.empty());
  EXPECT_EQ(autre->text(), "q");
  QTest::keyClick(fw(), Qt::Key_Q, Qt::AltModifier);
  EXPECT_EQ(vuAuClic.size(), 1u);
}

// Typing D while b has the focus clicks the button whose accelerator is D, not b.
TEST_F(Entrees, AccelerateurDUnAutreBouton) {
  auto* donner = new TGradBtn(&fenetre);
  donner->move(100, 10);
  donner->setCaption("&Donner");
  donner->show();
  int clicsDonner = 0;
  donner->OnClick = [&](TGradBtn*) { ++clicsDonner; };
  b->setFocus();
  QTest::keyClick(fw(), Qt::Key_D);
  EXPECT_EQ(clicsDonner, 1);
  EXPECT_TRUE(vuAuClic.empty());
  // No caption has &X, so the key clicks nothing.
  QTest::keyClick(fw(), Qt::Key_X);  // nobody's accelerator
  EXPECT_EQ(clicsDonner, 1);
  EXPECT_TRUE(vuAuClic.empty());
}

// Disabling drops the focus. Neither DialogChar on the button nor the offer to the window accepts
// its letter until it is enabled again; then DialogChar returns true and clicks.
TEST_F(Entrees, BoutonDesactiveIgnoreSonAccelerateur) {
  b->setFocus();
  b->setEnabled(false);
  EXPECT_FALSE(b->hasFocus());
  QTest::keyClick(fw(), Qt::Key_Q, Qt::AltModifier);
  EXPECT_FALSE(b->DialogChar(QChar(u'q')));
  EXPECT_FALSE(offreCaractereDialogue(&fenetre, QChar(u'Q')));
  EXPECT_TRUE(vuAuClic.empty());
  b->setEnabled(true);
  EXPECT_TRUE(b->DialogChar(QChar(u'q')));
  EXPECT_EQ(vuAuClic.size(), 1u);
}

// A hidden button's accelerator is refused both through Alt+Q and through the window-level offer.
TEST_F(Entrees, BoutonCacheIgnoreSonAccelerateur) {
  autre->setFocus();
  b->hide();
  QTest::keyClick(fw(), Qt::Key_Q, Qt::AltModifier);
  EXPECT_FALSE(offreCaractereDialogue(&fenetre, QChar(u'q')));
  EXPECT_TRUE(vuAuClic.empty());
}

// OnKeyPress sees Return as character 13. Replacing it with a null QChar cancels the click.
TEST_F(Entrees, EntreeAnnuleeParOnKeyPress) {
  std::vector<int> vus;
  b->OnKeyPress = [&](TGradBtn*, QChar& c) {
    vus.push_back(c.unicode());
    if (c == QChar(13)) c = QChar();
  };
  b->setFocus();
  QTest::keyClick(fw(), Qt::Key_Return);
  EXPECT_EQ(vus, std::vector<int>{13});
  EXPECT_TRUE(vuAuClic.empty());
}

// The handler rewrites 'x' to 13, and the button then treats it as Enter and clicks.
TEST_F(Entrees, OnKeyPressPeutFaireDUneLettreUnEntree) {
  b->OnKeyPress = [](TGradBtn*, QChar& c) {
    if (c == u'x') c = QChar(13);
  };
  b->setFocus();
  QTest::keyClick(fw(), Qt::Key_X);
  EXPECT_EQ(vuAuClic.size(), 1u);
}

// Moves inside the button add nothing: one enter, then one leave.
TEST_F(Entrees, SurvolEntreeEtSortie) {
  deplace({-5, -5});
  journal.clear();
  deplace({20, 10});
  deplace({30, 12});
  deplace({150, 70});
  EXPECT_EQ(journal, (Journal{"enter", "leave"}));
  EXPECT_TRUE(b->ButtonUp());
}

TEST_F(Entrees, DesactiveEnPleinAppui) {
  // A press cut short by disabling the button leaves it released with its own
  // colours, since no mouse up will come to end it.
  appuie(Qt::LeftButton, {30, 10});
  b->setEnabled(false);
  EXPECT_TRUE(b->ButtonUp());
  EXPECT_EQ(b->BeginColor(), kDebut);
  EXPECT_EQ(b->EndColor(), kFin);
  // The release after disabling gives no click.
  relache(Qt::LeftButton, {30, 10});
  EXPECT_TRUE(vuAuClic.empty());
  b->setEnabled(true);
  // Once re-enabled, an ordinary press and release clicks again.
  appuie(Qt::LeftButton, {30, 10});
  relache(Qt::LeftButton, {30, 10});
  EXPECT_EQ(vuAuClic.size(), 1u);
}

// Click() on a released button runs OnClick and leaves no pressed state or swapped colours behind.
TEST_F(Entrees, ClicParProgrammeSurUnBoutonRelache) {
  b->Click();
  ASSERT_EQ(vuAuClic.size(), 1u);
  EXPECT_TRUE(b->ButtonUp());
  EXPECT_FALSE(b->ClickDone());
  EXPECT_EQ(b->BeginColor(), kDebut);
}

TEST_F(Entrees, RectangleDeFocus) {
  b->setFocus();
  ASSERT_TRUE(b->hasFocus());
  b->setShowFocus(false);
  // Paint() repaints Offscreen directly, and each copy is taken right after its paint.
  b->Paint();
  const QImage sans = b->Offscreen();
  b->setShowFocus(true);
  b->Paint();
  const QImage avec = b->Offscreen();
  // Every other pixel of the outline of (2, 2, 73, 23) inverted, nothing else.
  int ecarts = 0;
  for (int y = 0; y < 25; ++y)
    for (int x = 0; x < 75; ++x) {
      // Is the point on the outline of the rectangle whose columns are 2 and 72 and whose rows are
      // 2 and 22?
      const bool bord =
          (x == 2 || x == 72 || y == 2 || y == 22) && x >= 2 && x <= 72 && y >= 2 && y <= 22;
      // Only outline pixels with even x + y are inverted (XOR with white): (2, 2) is inverted, (3,
      // 2) is not.
      const QRgb attendu = bord && (x + y) % 2 == 0 ? px(sans, x, y) ^ 0xFFFFFF : px(sans, x, y);
      ecarts += px(avec, x, y) != attendu;
    }
  EXPECT_EQ(ecarts, 0);
  EXPECT_NE(px(avec, 2, 2), px(sans, 2, 2));
  EXPECT_NE(px(avec, 72, 22), px(sans, 72, 22));
  // (73, 23) lies just outside the outline.
  EXPECT_EQ(px(avec, 73, 23), px(sans, 73, 23));

  // Neither design mode nor the loss of focus draws the rectangle; both match the paint without
  // it.
  b->setDesignMode(true);
  b->Paint();
  EXPECT_EQ(b->Offscreen(), sans);
  b->setDesignMode(false);
  autre->setFocus();
  b->Paint();
  EXPECT_EQ(b->Offscreen(), sans);
}

// Counts the paints a widget receives.
struct CompteurDePeintures : QObject {
  int n = 0;
  // Returning false lets every event through, so counting does not stop the paint.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++n;
    return false;
  }
};

// Checks which setters and focus changes lead to a repaint.
TEST_F(Entrees, CeQuiRepeint) {
  CompteurDePeintures compteur;
  b->installEventFilter(&compteur);
  struct Cas {
    const char* quoi;
    std::function<void()> action;
    bool repeint;
  } cas[] = {
      {"SwapColors is stored only", [&] { b->setSwapColors(false); }, false},
      {"ShowFocus is stored only", [&] { b->setShowFocus(false); }, false},
      {"BeginColor", [&] { b->setBeginColor(0x123456); }, true},
      {"the same BeginColor again", [&] { b->setBeginColor(0x123456); }, false},
      {"an ignored frame size", [&] { b->setBtnFrameSize(8); }, false},
      {"Caption", [&] { b->setCaption("&Nouvelle"); }, true},
      {"Enabled", [&] { b->setEnabled(false); }, true},
      {"focus gained",
       [&] {
         // Re-enabling queues a paint of its own. It is flushed and the count reset, so that only
         // the focus gain is measured.
         b->setEnabled(true);
         QCoreApplication::processEvents();
         compteur.n = 0;
         b->setFocus();
       },
       true},
      {"focus lost", [&] { autre->setFocus(); }, true},
      {"focus gained in design mode",
       [&] {
         // In design mode the focus rectangle is not drawn, and gaining the focus does not
         // repaint.
         b->setDesignMode(true);
         b->setFocus();
       },
       false},
  };
  // For each case: flush pending events, reset the count, act, flush again, then check whether any
  // paint arrived.
  for (const Cas& c : cas) {
    QCoreApplication::processEvents();
    compteur.n = 0;
    c.action();
    QCoreApplication::processEvents();
    EXPECT_EQ(compteur.n > 0, c.repeint) << c.quoi;
  }
}

TEST(GradBtn, ValeursApresConstruction) {
  TGradBtn b;
  // The stored TColor values are compared as raw numbers, with no conversion through the palette.
  EXPECT_EQ(b.DisabledColor(), 0xFF000011u);
  EXPECT_EQ(b.BtnHiliteClr(), 0xFF000014u);
  EXPECT_EQ(b.BtnShadowClr(), 0xFF000010u);
  EXPECT_EQ(b.BtnFrameSize(), 1);
  EXPECT_EQ(b.TxtHiliteClr(), 0xFF000014u);
  EXPECT_EQ(b.TxtShadowClr(), 0xFF000010u);
  EXPECT_EQ(b.BeginColor(), 0x800000u);
  EXPECT_EQ(b.EndColor(), 0xFFFF00u);
  EXPECT_TRUE(b.SwapColors());
  EXPECT_TRUE(b.ShowFocus());
  EXPECT_EQ(b.GradientStyle(), TGradientStyle::gsVertCenter);
  EXPECT_EQ(b.TextStyle(), TTextStyle::tsRaised);
  EXPECT_EQ(b.TextShadeType(), TShadeType::stLight);
  EXPECT_EQ(b.Presets(), TPreset::None);
  EXPECT_EQ(b.Justification(), TJustification::jCenter);
  EXPECT_TRUE(b.ButtonUp());
  EXPECT_FALSE(b.ClickDone());
  EXPECT_TRUE(b.PlainCaption().isEmpty());
  EXPECT_TRUE(b.Caption().isEmpty());
  EXPECT_EQ(b.FontColor(), 0x000000u);
  EXPECT_TRUE(b.TabStop());
  // 75 x 25 is the size every pixel coordinate in these tests relies on.
  EXPECT_EQ(b.size(), QSize(75, 25));
  EXPECT_FALSE(b.DesignMode());
  EXPECT_TRUE(b.testAttribute(Qt::WA_OpaquePaintEvent));
}

TEST(GradBtn, ProprietesPublieesDansLOrdre) {
  const QMetaObject& mo = TGradBtn::staticMetaObject;
  std::vector<std::string> noms;
  // Starting at propertyOffset lists only TGradBtn's own properties, in declaration order, leaving
  // out those inherited from QWidget.
  for (int i = mo.propertyOffset(); i < mo.propertyCount(); ++i)
    noms.emplace_back(mo.property(i).name());
  EXPECT_EQ(noms, (std::vector<std::string>{
                      "DisabledColor", "BtnHiliteClr", "BtnShadowClr", "BtnFrameSize",
                      "TxtHiliteClr", "TxtShadowClr", "BeginColor", "EndColor", "SwapColors",
                      "ShowFocus", "GradientStyle", "TextStyle", "TextShadeType", "Presets",
                      "Justification", "Caption", "FontColor", "TabStop"}));
}

}  // namespace
}  // namespace korval
