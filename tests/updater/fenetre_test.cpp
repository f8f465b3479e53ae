// The window Form1 in this process (offscreen): its controls and colours, its
// pictures, its caption, and what the log and the progress bar hold after a run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "Programme.h"
#include "scene.h"

namespace korval {
namespace {

using test::Depot;

class Fenetre : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("XDG_CONFIG_HOME", depot_.config.toUtf8().constData(), 1);
    // Image1 loads this picture from beside the program; the first test checks that it loaded at
    // 48x48.
    QFile::copy(KORVAL_LOGO, depot_.prog + "/Logo48x48.jpg");
  }
  // Lets events run until `condition` holds or `ms` have passed.
  static bool attends(const std::function<bool()>& condition, int ms) {
    QElapsedTimer t;
    t.start();
    // The condition is tested before any wait, so one that already holds returns true at once; the
    // time limit is checked only between passes.
    while (!condition()) {
      if (t.elapsed() > ms) return false;
      // processEvents lets the window's timers and queued signals run; qWait then sleeps briefly
      // so the loop does not spin.
      QApplication::processEvents(QEventLoop::AllEvents, 20);
      QTest::qWait(5);
    }
    return true;
  }
  Depot depot_;
};

TEST_F(Fenetre, ControlesALeursPlacesEtSesCouleurs) {
  TForm1 f(depot_.prog);
  EXPECT_EQ(f.size(), QSize(549, 454));
  EXPECT_EQ(f.minimumSize(), f.maximumSize()) << "not resizable";
  EXPECT_EQ(f.windowTitle(), "");
  EXPECT_EQ(f.palette().color(QPalette::Window), QColor(0xC0, 0xDC, 0xC0));
  EXPECT_EQ(f.font().pixelSize(), 14);
  const struct {
    const char* nom;
    QRect place;
    bool visible;
  } controles[] = {
      {"Memo1", {10, 10, 533, 159}, true},   {"ProgressBar1", {10, 197, 533, 21}, true},
      {"Image2", {10, 233, 532, 149}, true}, {"Image1", {10, 394, 48, 48}, true},
      {"BitBtn1", {453, 404, 92, 30}, true}, {"ListBoxText", {177, 335, 149, 119}, false},
  };
  // The window is never shown in this test, so isVisible would be false for every control;
  // isHidden tells apart only the controls hidden on purpose, such as ListBoxText.
  for (const auto& c : controles) {
    const auto* w = f.findChild<QWidget*>(c.nom);
    ASSERT_NE(w, nullptr) << c.nom;
    EXPECT_EQ(w->geometry(), c.place) << c.nom;
    EXPECT_EQ(!w->isHidden(), c.visible) << c.nom;
  }
  EXPECT_EQ(f.Memo1->palette().color(QPalette::Base), QColor(Qt::black));
  EXPECT_EQ(f.Memo1->palette().color(QPalette::Text), QColor(0, 0xFF, 0));
  EXPECT_EQ(f.Memo1->font().pixelSize(), 10);
  EXPECT_TRUE(f.Memo1->isReadOnly());
  EXPECT_EQ(f.BitBtn1->text(), "Quit");
  EXPECT_EQ(f.Timer1->interval(), 1000);
  EXPECT_EQ(f.Timer2->interval(), 3000);
  EXPECT_FALSE(f.Timer1->isActive());
  EXPECT_FALSE(f.Timer2->isActive());
  ASSERT_FALSE(f.Image1->pixmap().isNull()) << "our picture beside the program";
  EXPECT_EQ(f.Image1->pixmap().size(), QSize(48, 48));
}

TEST_F(Fenetre, SansImageLaZoneResteVideEtLeTitreVientUneSecondePlusTard) {
  depot_.publie("version.txt", "2.41");
  depot_.versionInstallee("2.41");
  depot_.ecrisLang();
  TForm1 f(depot_.prog);
  QElapsedTimer depuis;
  depuis.start();
  f.show();
  // Timer1 is taken as started once the window is up; at that point the caption must still be
  // empty.
  ASSERT_TRUE(attends([&] { return f.Timer1->isActive(); }, 10000));
  EXPECT_EQ(f.windowTitle(), "") << "no caption before the settings are read";
  ASSERT_TRUE(attends([&] { return f.windowTitle() == "KORVAL Test"; }, 15000));
  // The caption comes from Timer1's single 1000 ms tick; 950 leaves room for timer imprecision.
  EXPECT_GE(depuis.elapsed(), 950);
  EXPECT_TRUE(f.Image2->pixmap().isNull());
  // The installed and published versions are equal, so the log stops without a download and Timer2
  // starts the countdown to closing.
  EXPECT_EQ(f.Memo1->toPlainText(), "ligne 1\ninstallée : 2.41\npubliée : 2.41\nligne 6");
  EXPECT_TRUE(f.Timer2->isActive()) << "closes 3 s after the launch";
  EXPECT_FALSE(f.Timer1->isActive()) << "the start timer runs once";
}

TEST_F(Fenetre, LImageEstDessineeSansMiseALEchelleDepuisLeCoin) {
  QImage image(600, 200, QImage::Format_RGB32);
  image.fill(Qt::darkGreen);
  // The picture is larger than Image2's 532x149, so any scaling would change the 600x200 size
  // checked below.
  ASSERT_TRUE(image.save(depot_.prog + "/Splash532x149.jpg", "JPG"));
  depot_.ecrisLang();
  TForm1 f(depot_.prog);
  f.show();
  ASSERT_TRUE(attends([&] { return f.Timer1->isActive(); }, 10000));
  EXPECT_EQ(f.Image2->pixmap().size(), QSize(600, 200));
  EXPECT_FALSE(f.Image2->hasScaledContents());
  EXPECT_EQ(f.Image2->alignment(), Qt::AlignLeft | Qt::AlignTop);
}

TEST_F(Fenetre, LeJournalEtLaBarreDeProgressionApresUnTelechargement) {
  depot_.publie("version.txt", "2.50");
  depot_.publieMiseAJourSignee();
  depot_.lang[19] = depot_.courant + "/maj.bin";
  depot_.ecrisLang();
  TForm1 f(depot_.prog);
  QTimer repondeur;
  // The update question is a modal dialog that blocks the run, so this timer presses Return on it
  // every 50 ms to accept it.
  QObject::connect(&repondeur, &QTimer::timeout, [&] {
    if (QWidget* q = QApplication::activeModalWidget(); q && q->windowTitle() == "Mise a jour ?") {
      QTest::keyClick(q, Qt::Key_Return);
    }
  });
  repondeur.start(50);
  f.show();
  // The wait ends once setup.sh has recorded its arguments, which shows it was launched; on a
  // timeout the log is printed to help explain the failure.
  ASSERT_TRUE(attends([&] { return depot_.arguments("setup.sh").has_value(); }, 30000))
      << f.Memo1->toPlainText().toStdString();
  EXPECT_EQ(f.Memo1->toPlainText(),
            "ligne 1\ninstallée : 0.99\npubliée : 2.50\nligne 8\nligne 10\nligne 11\n"
            "Signature vérifiée (version 2.50) ; programme d'installation démarré : " +
                depot_.prog + "/setup.sh");
  // A maximum and value both equal to the update's size mean the whole file arrived.
  EXPECT_EQ(f.ProgressBar1->maximum(), Depot::kMiseAJour.size());
  EXPECT_EQ(f.ProgressBar1->value(), Depot::kMiseAJour.size());
  EXPECT_FALSE(f.Timer2->isActive()) << "stays open after starting the setup program";
}

}  // namespace
}  // namespace korval
