// The real korval32's start-up, on an X server of the test's own.
//
// The environment: glibc lets no thread read it while another writes it
// (setenv frees the array a getenv may be reading). With a preloaded library
// that holds every getenv made off the main thread and notes every write
// made meanwhile, the game starts until its browser engine has started, on
// each path of that start (the default one, the user's flags asking for the
// GPU, a desktop launcher's notice in the environment): no write comes
// while one of those reads is held.
//
// The browser module: found beside the program even once an update has
// replaced the program file. The game copied into a folder of its own with its
// module missing, a FIFO in its place, the module cut short or with its
// second half zeros, built for another machine, or another library in its
// place. The game shows its table, the page area says that the help and
// online score pages are unavailable, the help button brings that message
// and takes it away again, and "Quitter" ends the game with status 0. The
// module of the sound and the connection state damaged in the same ways: the
// game plays on without them. Either module rewritten in place while the
// game runs: the game plays on with the module it loaded.
//
// "Quitter" clicked while the browser engine starts: the step under way ends,
// and no other.
#include <elf.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <ostream>

#include "attente.h"
#include "outils.h"
#include "pilotex.h"
#include "registre.h"
#include "xvfb.h"

namespace korval {
namespace {

const QString kProgramme = QStringLiteral(KORVAL32);
const QString kModule = QStringLiteral(KORVAL_MODULE);
const QString kServices = QStringLiteral(KORVAL_SERVICES);
const QString kGarde = QStringLiteral(KORVAL_GARDE);
const QString kCapture = QStringLiteral(KORVAL_CAPTURE);
const QString kCode = QStringLiteral(KORVAL_LAUNCH_CODE);

class Demarrage : public ::testing::Test {
 protected:
  void SetUp() override {
    if (ecran_.affichage().isEmpty()) GTEST_SKIP() << "Xvfb is not available";
    ASSERT_TRUE(dossier_.isValid());
    env_ = test::environnementJeu(ecran_.affichage(), dossier_.path());
    // Quiet and quick: no sound, no take bubble.
    VueRegistre cle("SOFTWARE\\VESPANE\\KORVAL 2");
    cle.ecrisBooleen("Options", "Sound", false);
    cle.ecrisBooleen("Options", "anims", false);
    cle.enregistre();
  }
  void TearDown() override {
    if (jeu_.state() != QProcess::NotRunning) {
      jeu_.kill();
      jeu_.waitForFinished(5000);
    }
  }

  // The game started with its launch code, its start-up marks on standard error.
  void demarre(const QString& programme) {
    debutMs_ = QDateTime::currentMSecsSinceEpoch();
    env_.insert("KORVAL_CHRONO_DEMARRAGE", QString::number(debutMs_ * 1000000));
    jeu_.setProcessEnvironment(env_);
    jeu_.setProgram(programme);
    jeu_.setArguments({kCode});
    jeu_.setStandardOutputFile(QProcess::nullDevice());
    jeu_.setStandardErrorFile(erreurs_);
    jeu_.start();
    ASSERT_TRUE(jeu_.waitForStarted(10000));
  }
  QByteArray erreurs() const { return test::lisFichier(erreurs_); }
  // The game has ended; no event loop runs here to note it otherwise.
  bool fini() {
    jeu_.waitForFinished(0);
    return jeu_.state() == QProcess::NotRunning;
  }

  // The game ends within `garde` ms with status 0.
  void attendsFin(int garde = 30000) {
    ASSERT_TRUE(jeu_.waitForFinished(garde)) << "the game still runs";
    EXPECT_EQ(jeu_.exitStatus(), QProcess::NormalExit) << erreurs().toStdString();
    EXPECT_EQ(jeu_.exitCode(), 0);
  }

  QString xdo(const QStringList& arguments) { return test::xdotool(env_, arguments); }
  // The table window's id once it shows, empty when it did not appear.
  QString fenetreTable() { return test::fenetreKorval(env_, jeu_); }
  void clique(const QString& fenetre, int x, int y) { test::cliqueDans(env_, fenetre, x, y); }
  // The game copied into a folder of its own, with its side files; the
  // program's path there.
  QString copieJeu() {
    const QString jeu = dossier_.filePath("jeu");
    QDir().mkpath(jeu);
    const QString source = QFileInfo(kProgramme).path() + QLatin1Char('/');
    for (const char* f : {"korval32", "intro.gif", "splash.jpg", "Carte.wav"})
      EXPECT_TRUE(QFile::copy(source + f, jeu + QLatin1Char('/') + f)) << f;
    return jeu + QStringLiteral("/korval32");
  }
  QImage capture() { return test::captureEcran(env_, kCapture, dossier_.filePath("ecran.png")); }

  // The milliseconds since the start, on the clock of the start-up marks.
  qint64 depuisDebut() const { return QDateTime::currentMSecsSinceEpoch() - debutMs_; }

  test::XvfbPrive ecran_{1280, 1024};
  qint64 debutMs_ = 0;  // the start's moment given to the game
  QTemporaryDir dossier_;
  QString erreurs_ = dossier_.filePath("stderr.txt");
  QProcessEnvironment env_;
  QProcess jeu_;
};

// --- The environment.

struct Chemin {
  const char* nom;
  const char* variable;  // set for this start
  const char* valeur;
};

class DemarrageEnvironnement : public Demarrage, public ::testing::WithParamInterface<Chemin> {};

TEST_P(DemarrageEnvironnement, NoWriteOfTheEnvironmentWhileAnotherThreadReadsIt) {
  const QString journal = dossier_.filePath("environnement.txt");
  env_.insert("LD_PRELOAD", kGarde);
  env_.insert("KORVAL_GARDE_JOURNAL", journal);
  env_.insert("KORVAL_GARDE_MS", "30");
  if (GetParam().variable) env_.insert(GetParam().variable, GetParam().valeur);
  demarre(kProgramme);
  // Every getenv of fontconfig's start-up is held: the browser's start comes
  // after a few seconds on an idle machine.
  ASSERT_TRUE(test::attendsQue([&] { return erreurs().contains("navigateur demarre") || fini(); },
                               120000, 100));
  ASSERT_TRUE(erreurs().contains("navigateur demarre")) << erreurs().toStdString();
  const QByteArray pid = QByteArray::number(jeu_.processId());
  jeu_.terminate();
  attendsFin();

  int lectures = 0;
  QByteArrayList ecritures;
  for (const QByteArray& l : test::lisFichier(journal).split('\n')) {
    if (!l.startsWith(pid + ' ')) continue;  // the browser's own processes
    lectures += l.contains(" lecture ");
    if (l.contains("ECRITURE PENDANT LECTURE")) ecritures << l;
  }
  EXPECT_GT(lectures, 0) << "no read was held: the library was not preloaded";
  EXPECT_TRUE(ecritures.isEmpty()) << ecritures.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Chemins, DemarrageEnvironnement,
    ::testing::Values(Chemin{"ParDefaut", nullptr, nullptr},
                      Chemin{"AvecGpu", "QTWEBENGINE_CHROMIUM_FLAGS", "--ignore-gpu-blocklist"},
                      Chemin{"LanceurDeBureau", "DESKTOP_STARTUP_ID", "korval-essai_TIME0"}),
    [](const ::testing::TestParamInfo<Chemin>& i) { return std::string(i.param.nom); });

void PrintTo(const Chemin& c, std::ostream* os) { *os << c.nom; }

// --- The browser module.

// An update replaces the program file while the game runs, before its
// browser starts: the module beside it is still found.
TEST_F(Demarrage, TheModuleIsFoundOnceTheProgramFileIsReplaced) {
  const QString programme = copieJeu();
  const QString dossier = QFileInfo(programme).path();
  ASSERT_TRUE(QFile::copy(kModule, dossier + QStringLiteral("/korval_navigateur.so")));
  ASSERT_TRUE(QFile::copy(programme, dossier + QStringLiteral("/korval32.nouveau")));
  demarre(programme);
  ASSERT_EQ(std::rename(QFile::encodeName(dossier + QStringLiteral("/korval32.nouveau")),
                        QFile::encodeName(programme)),
            0);
  ASSERT_TRUE(test::attendsQue([&] { return erreurs().contains("navigateur demarre") || fini(); },
                               60000, 100));
  EXPECT_FALSE(erreurs().contains("no browser")) << erreurs().toStdString();
  jeu_.terminate();
  attendsFin();
}

struct ModuleCasse {
  const char* nom;
  std::function<void(const QString& chemin)> pose;  // puts it beside the program
};

class DemarrageSansModule : public Demarrage, public ::testing::WithParamInterface<ModuleCasse> {};
void PrintTo(const ModuleCasse& m, std::ostream* os) { *os << m.nom; }

// The window stands centred on the 1280 × 1024 screen; the page area is
// its top 1024 × 688 under a one-pixel edge.
const QPoint kFenetre(128, 128);

// A place of the page area where the table shows its felt, clear of the
// title and the cards.
const QPoint kFeutre(100, 400);

// The message in the page area: red words on black at its top, and black
// where the felt is green.
bool messageMontre(const QImage& ecran) {
  if (ecran.isNull()) return false;
  int rouges = 0;
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 1024; ++x) {
      const QRgb c = ecran.pixel(kFenetre + QPoint(1 + x, 1 + y));
      rouges += qRed(c) > 180 && qGreen(c) < 70 && qBlue(c) < 70;
    }
  const QRgb feutre = ecran.pixel(kFenetre + kFeutre);
  return rouges > 200 && qRed(feutre) + qGreen(feutre) + qBlue(feutre) < 16;
}
bool tableMontree(const QImage& ecran) {
  if (ecran.isNull()) return false;
  const QRgb c = ecran.pixel(kFenetre + kFeutre);
  return qGreen(c) > qRed(c) + 20;
}

TEST_P(DemarrageSansModule, TheGamePlaysAndThePageAreaSaysWhy) {
  if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
    GTEST_SKIP() << "xdotool is not available";
  const QString programme = copieJeu();
  GetParam().pose(QFileInfo(programme).path() + QStringLiteral("/korval_navigateur.so"));

  demarre(programme);
  const QString fenetre = fenetreTable();
  ASSERT_FALSE(fenetre.isEmpty()) << "the table window did not appear\n" << erreurs().toStdString();
  ASSERT_TRUE(test::attendsQue([&] { return messageMontre(capture()); }, 30000, 200))
      << "no message in the page area\n"
      << erreurs().toStdString();
  EXPECT_TRUE(erreurs().contains("korval32: no browser: ")) << erreurs().toStdString();

  // "Page d'aide" shows the message ("Retour au jeu" then), pressed again
  // it gives the table back, and once more the message.
  const QPoint aide(1 + 246 + 37, 688 + 5 + 16);
  clique(fenetre, aide.x(), aide.y());
  clique(fenetre, aide.x(), aide.y());
  EXPECT_TRUE(test::attendsQue([&] { return tableMontree(capture()); }, 20000, 200))
      << "\"Retour au jeu\" did not give the table back";
  clique(fenetre, aide.x(), aide.y());
  EXPECT_TRUE(test::attendsQue([&] { return messageMontre(capture()); }, 20000, 200))
      << "\"Page d'aide\" did not show the message";

  clique(fenetre, 1 + 484 + 37, 688 + 5 + 16);  // "Quitter"
  attendsFin();
}

// The module as built with its second half zeros: what a copy that sets the
// size before writing the data leaves, or a crash after the size was written.
QByteArray secondeMoitieAZero(QByteArray m) {
  const qsizetype moitie = m.size() / 2;
  m.replace(moitie, m.size() - moitie, QByteArray(m.size() - moitie, '\0'));
  return m;
}

struct ServicesCasses {
  const char* nom;
  std::function<QByteArray(const QByteArray& module)> forme;
};
class DemarrageServicesCasses : public Demarrage,
                                public ::testing::WithParamInterface<ServicesCasses> {};
void PrintTo(const ServicesCasses& m, std::ostream* os) { *os << m.nom; }

// The module of the card sound and the connection state, damaged as an
// interrupted copy leaves it: it is looked for at the first look at the
// connection, a second after the window shows. The game says on standard
// error that it goes without them, plays on, and "Quitter" ends it.
TEST_P(DemarrageServicesCasses, TheGamePlaysOnWithoutItsServicesModule) {
  if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
    GTEST_SKIP() << "xdotool is not available";
  const QString programme = copieJeu();
  test::ecrisFichier(QFileInfo(programme).path() + QStringLiteral("/korval_services.so"),
                     GetParam().forme(test::lisFichier(kServices)));
  demarre(programme);
  const QString fenetre = fenetreTable();
  ASSERT_FALSE(fenetre.isEmpty()) << "the table window did not appear\n" << erreurs().toStdString();
  ASSERT_TRUE(test::attendsQue(
      [&] { return erreurs().contains("no sound nor connection state") || fini(); }, 30000, 100))
      << "the module was not looked for\n"
      << erreurs().toStdString();
  ASSERT_FALSE(fini()) << erreurs().toStdString();
  clique(fenetre, 1 + 484 + 37, 688 + 5 + 16);  // "Quitter"
  attendsFin();
}

INSTANTIATE_TEST_SUITE_P(
    Modules, DemarrageServicesCasses,
    ::testing::Values(ServicesCasses{"CoupeA4096Octets",
                                     [](const QByteArray& m) { return m.left(4096); }},
                      ServicesCasses{"SecondeMoitieAZero", secondeMoitieAZero}),
    [](const ::testing::TestParamInfo<ServicesCasses>& i) { return std::string(i.param.nom); });

// A copy of the module as built with `octets` written at `position`.
void moduleModifie(const QString& chemin, qint64 position, const QByteArray& octets) {
  QByteArray m = test::lisFichier(kModule);
  m.replace(position, octets.size(), octets);
  test::ecrisFichier(chemin, m);
}

INSTANTIATE_TEST_SUITE_P(
    Modules, DemarrageSansModule,
    ::testing::Values(
        ModuleCasse{"Absent", [](const QString&) {}},
        ModuleCasse{"FifoALaPlace",
                    [](const QString& c) { ASSERT_EQ(mkfifo(QFile::encodeName(c), 0644), 0); }},
        ModuleCasse{
            "CoupeA4096Octets",
            [](const QString& c) { test::ecrisFichier(c, test::lisFichier(kModule).left(4096)); }},
        ModuleCasse{"PourUneAutreMachine",
                    [](const QString& c) {
                      const quint16 nous =
                          reinterpret_cast<const Elf64_Ehdr*>(test::lisFichier(kModule).constData())
                              ->e_machine;
                      const quint16 autre = nous == EM_AARCH64 ? EM_X86_64 : EM_AARCH64;
                      moduleModifie(c, offsetof(Elf64_Ehdr, e_machine),
                                    QByteArray(reinterpret_cast<const char*>(&autre), 2));
                    }},
        ModuleCasse{"SecondeMoitieAZero",
                    [](const QString& c) {
                      test::ecrisFichier(c, secondeMoitieAZero(test::lisFichier(kModule)));
                    }},
        // A shared object of this machine, but not the module.
        ModuleCasse{"UneAutreBibliotheque", [](const QString& c) { QFile::copy(kGarde, c); }}),
    [](const ::testing::TestParamInfo<ModuleCasse>& i) { return std::string(i.param.nom); });

struct Reecriture {
  const char* nom;
  const char* module;  // its file's name beside the program
  QString autre;       // the file copied over it
};
class DemarrageModuleReecrit : public Demarrage, public ::testing::WithParamInterface<Reecriture> {
 protected:
  // The game's memory map: the files its pages come from.
  QByteArray carte() const {
    return test::lisFichier(QStringLiteral("/proc/%1/maps").arg(jeu_.processId()));
  }
};
void PrintTo(const Reecriture& r, std::ostream* os) { *os << r.nom; }

// A module rewritten in place while the game runs, as `cp` of another file
// over it does (the file emptied, then written): what the game loaded does
// not come from that file, but from a memory file of the module's name. The
// game plays on: the help button gives the table back and shows the page
// area's page again (the browser module's code), the connection state is
// read again (every second, from the services module), and "Quitter" ends it
// with status 0.
TEST_P(DemarrageModuleReecrit, TheGamePlaysOnOnceItsModuleIsRewrittenInPlace) {
  if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
    GTEST_SKIP() << "xdotool is not available";
  const QString programme = copieJeu();
  const QString dossier = QFileInfo(programme).path() + QLatin1Char('/');
  ASSERT_TRUE(QFile::copy(kModule, dossier + QStringLiteral("korval_navigateur.so")));
  ASSERT_TRUE(QFile::copy(kServices, dossier + QStringLiteral("korval_services.so")));
  demarre(programme);
  const QString fenetre = fenetreTable();
  ASSERT_FALSE(fenetre.isEmpty()) << "the table window did not appear\n" << erreurs().toStdString();
  // Both loaded: the browser's once its engine has started, the services' at
  // the first look at the connection, a second after the window shows.
  ASSERT_TRUE(test::attendsQue(
      [&] {
        const QByteArray c = carte();
        return (c.contains("korval_navigateur.so") && c.contains("korval_services.so") &&
                erreurs().contains("navigateur demarre")) ||
               fini();
      },
      60000, 100))
      << "the modules were not loaded\n"
      << erreurs().toStdString();
  ASSERT_FALSE(fini()) << erreurs().toStdString();
  EXPECT_TRUE(carte().contains(QByteArray("/memfd:") + GetParam().module))
      << "not loaded from a memory file:\n"
      << carte().toStdString();

  QElapsedTimer depuis;
  depuis.start();
  test::ecrisFichier(dossier + QLatin1String(GetParam().module),
                     test::lisFichier(GetParam().autre));
  // The screen shows what `voulu` looks for before the game ends, if it does.
  const auto montre = [&](bool (*voulu)(const QImage&), int garde) {
    bool vu = false;
    test::attendsQue([&] { return (vu = voulu(capture())) || fini(); }, garde, 200);
    return vu;
  };
  // The page area shows the offline page once the start page's time is over;
  // "Page d'aide" then shows it again, "Retour au jeu" gives the table back,
  // and "Page d'aide" once more shows the page.
  const QPoint aide(1 + 246 + 37, 688 + 5 + 16);
  ASSERT_TRUE(montre(messageMontre, 30000)) << "no page in the page area\n"
                                            << erreurs().toStdString();
  clique(fenetre, aide.x(), aide.y());
  clique(fenetre, aide.x(), aide.y());
  ASSERT_TRUE(montre(tableMontree, 20000)) << "\"Retour au jeu\" did not give the table back\n"
                                           << erreurs().toStdString();
  // The connection is read every second: a press answered 3 s after the
  // rewrite comes after some of those reads.
  QThread::msleep(static_cast<unsigned long>(std::max<qint64>(0, 3000 - depuis.elapsed())));
  clique(fenetre, aide.x(), aide.y());
  ASSERT_TRUE(montre(messageMontre, 20000)) << "\"Page d'aide\" did not show the page\n"
                                            << erreurs().toStdString();
  ASSERT_FALSE(fini()) << erreurs().toStdString();
  clique(fenetre, 1 + 484 + 37, 688 + 5 + 16);  // "Quitter"
  attendsFin();
}

INSTANTIATE_TEST_SUITE_P(
    Modules, DemarrageModuleReecrit,
    ::testing::Values(Reecriture{"Navigateur", "korval_navigateur.so", kServices},
                      Reecriture{"Services", "korval_services.so", kModule}),
    [](const ::testing::TestParamInfo<Reecriture>& i) { return std::string(i.param.nom); });

// --- "Quitter" during the browser engine's start.

// A start-up mark: "demarrage <ms since the start> <step>" on standard error.
struct Marque {
  double ms;
  QByteArray etape;
};
QList<Marque> marques(const QByteArray& erreurs) {
  QList<Marque> r;
  for (const QByteArray& l : erreurs.split('\n')) {
    if (!l.startsWith("demarrage ")) continue;
    const qsizetype blanc = l.indexOf(' ', 10);
    if (blanc > 10) r.push_back({l.mid(10, blanc - 10).toDouble(), l.mid(blanc + 1)});
  }
  return r;
}

// The marks of the engine's steps, the browser's creation last: each is
// written as its step ends.
bool marqueEtape(const QByteArray& etape) {
  for (const char* e :
       {"module du navigateur", "moteur prepare", "moteur demarre", "navigateur demarre"})
    if (etape == e) return true;
  return false;
}

// "Quitter" clicked at several moments of the engine's start, whose steps
// each hold the window 0.2 to 1.5 s on an idle machine (seconds on a busy
// one): a step due meanwhile does not run inside the click's pass of the
// pending events, so that the step under way is the last one marked after
// the click; the game ends with status 0.
TEST_F(Demarrage, QuitterDuringTheEnginesStartEndsAfterTheStepUnderWay) {
  if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
    GTEST_SKIP() << "xdotool is not available";
  struct Moment {
    const char* apres;  // the mark the click follows
    int ms;             // and the time after it
  };
  const Moment moments[] = {{"premiere image", 0},
                            {"premiere image", 150},
                            {"premiere image", 400},
                            {"module du navigateur", 0},
                            {"moteur prepare", 0}};
  int pendant = 0;  // clicks made before the browser was there
  for (const Moment& m : moments) {
    SCOPED_TRACE(std::string(m.apres) + " + " + std::to_string(m.ms) + " ms");
    {
      // In a window: a run ended by "Quitter" saves full screen, the default.
      VueRegistre cle("SOFTWARE\\VESPANE\\KORVAL 2");
      cle.ecrisBooleen("Options", "fullscreen", false);
      cle.enregistre();
    }
    demarre(kProgramme);
    const QString fenetre = fenetreTable();
    ASSERT_FALSE(fenetre.isEmpty()) << "the table window did not appear\n"
                                    << erreurs().toStdString();
    ASSERT_TRUE(test::attendsQue(
        [&] { return erreurs().contains(m.apres) || jeu_.state() == QProcess::NotRunning; }, 60000,
        5))
        << erreurs().toStdString();
    QThread::msleep(static_cast<unsigned long>(m.ms));
    const qint64 avant = depuisDebut();
    clique(fenetre, 1 + 484 + 37, 688 + 5 + 16);  // "Quitter"
    // The click has reached the X server once xdotool is over.
    const qint64 clic = depuisDebut();
    QElapsedTimer duree;
    duree.start();
    attendsFin();
    if (HasFatalFailure()) return;
    const qint64 fin = duree.elapsed() + (clic - avant);
    QByteArrayList apres;
    bool demarre = false;
    for (const Marque& k : marques(erreurs())) {
      if (k.ms <= static_cast<double>(avant) && k.etape == "navigateur demarre") demarre = true;
      if (k.ms > static_cast<double>(clic) && marqueEtape(k.etape)) apres << k.etape;
    }
    pendant += !demarre;
    EXPECT_LE(apres.size(), 1) << "steps run after the click: " << apres.join(", ").toStdString()
                               << "\n"
                               << erreurs().toStdString();
    std::printf(
        "[ Quitter %s + %d ms ] %s, %lld ms after the start; %lld step(s) marked after it "
        "(%s); end %lld ms after the click\n",
        m.apres, m.ms, demarre ? "browser already there" : "during the start",
        static_cast<long long>(avant), static_cast<long long>(apres.size()),
        apres.join(", ").constData(), static_cast<long long>(fin));
  }
  EXPECT_GT(pendant, 0) << "every click came once the browser was there";
}

}  // namespace
}  // namespace korval
