// The real korval32 and its X display at both ends of its life. Without a
// display it can open, it says so in one line and ends with status 1 (no
// abort, no core file). In full screen, whatever ends it (killed, crashed,
// or ended by a signal it could not take up in time), its watcher puts the
// display back at once, without a new start.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <atomic>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <thread>

#include "programme_aides.h"

namespace korval {
namespace {

using test::kCode;
using test::Programme;

const QString kPolicesLentes = QStringLiteral(KORVAL_POLICES_LENTES);

// --- No display.

// A port of 127.0.0.1 free for a moment: the X display "127.0.0.1:N" is the
// TCP port 6000 + N. With `ecoute`, it listens: a server of its own.
class PortX {
 public:
  explicit PortX(bool ecoute) : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&a), n) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n) != 0 || ntohs(a.sin_port) < 6000)
      return;
    port_ = ntohs(a.sin_port);
    if (ecoute) {
      if (::listen(fd_, 8) != 0) port_ = 0;
    } else {
      // Nothing listens there once it is closed.
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~PortX() {
    if (fd_ >= 0) ::close(fd_);
  }
  PortX(const PortX&) = delete;
  PortX& operator=(const PortX&) = delete;

  bool valide() const { return port_ != 0; }
  QString affichage() const { return QStringLiteral("127.0.0.1:%1").arg(port_ - 6000); }
  int descripteur() const { return fd_; }

 private:
  int fd_;
  int port_ = 0;
};

// An X server that refuses every client, as a server does to a client
// without its authorisation: it answers the connection's setup with
// "Failed" and its reason.
class ServeurXQuiRefuse {
 public:
  ServeurXQuiRefuse() : port_(true), fil_([this] { sert(); }) {}
  ~ServeurXQuiRefuse() {
    fin_ = true;
    fil_.join();
  }
  bool valide() const { return port_.valide(); }
  QString affichage() const { return port_.affichage(); }

 private:
  void sert() {
    while (!fin_) {
      pollfd p{port_.descripteur(), POLLIN, 0};
      if (::poll(&p, 1, 50) != 1) continue;
      const int client = ::accept4(port_.descripteur(), nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) continue;
      // The client's setup request, whatever its length.
      pollfd c{client, POLLIN, 0};
      char requete[4096];
      if (::poll(&c, 1, 5000) == 1) [[maybe_unused]]
        const auto lus = ::read(client, requete, sizeof requete);
      // "Failed", the reason's length, the protocol's version 11.0, the
      // length of what follows in 4-byte units (in the client's byte order,
      // here the machine's), then the reason.
      constexpr std::string_view raison = "No protocol specified, no authorisation here";
      static_assert(raison.size() % 4 == 0 && raison.size() < 256);
      unsigned char reponse[8 + raison.size()] = {0, raison.size(), 11, 0, 0, 0};
      const std::uint16_t longueur = raison.size() / 4;
      std::memcpy(reponse + 6, &longueur, 2);
      std::memcpy(reponse + 8, raison.data(), raison.size());
      [[maybe_unused]] const auto ecrits = ::write(client, reponse, sizeof reponse);
      ::close(client);
    }
  }

  PortX port_;
  std::atomic<bool> fin_{false};
  std::thread fil_;
};

// Each row: the display the game is given, and what its line must say: the
// display's name, and the server's reason where it gave one. The game ends
// at once, with status 1 and that one line on standard error, even without
// its launch code.
TEST_F(Programme, WithoutADisplayThatOpensItEndsWithOneLine) {
  sansCore_ = true;
  const ServeurXQuiRefuse refuse;
  const PortX libre(false);
  ASSERT_TRUE(refuse.valide() && libre.valide());
  struct Cas {
    const char* nom;
    std::optional<QString> display;  // nullopt: no DISPLAY
    QStringList arguments;
    QStringList dit;
  };
  const QString raison = QStringLiteral("No protocol specified, no authorisation here");
  const Cas cas[] = {
      {"no DISPLAY", std::nullopt, {kCode}, {"DISPLAY"}},
      {"an empty DISPLAY", QString(), {kCode}, {"DISPLAY"}},
      {"a display where no server listens", libre.affichage(), {kCode}, {libre.affichage()}},
      {"a server that refuses the connection",
       refuse.affichage(),
       {kCode},
       {refuse.affichage(), raison}},
      {"the same, without the launch code", refuse.affichage(), {}, {refuse.affichage(), raison}},
      // Qt's own option names the display over DISPLAY.
      {"-display naming a display where no server listens",
       env_.value("DISPLAY"),
       {"-display", libre.affichage(), kCode},
       {libre.affichage()}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    if (c.display)
      env_.insert("DISPLAY", *c.display);
    else
      env_.remove("DISPLAY");
    demarre(c.arguments);
    ASSERT_TRUE(jeu_.waitForFinished(30000)) << "the game still runs";
    EXPECT_EQ(jeu_.exitStatus(), QProcess::NormalExit) << "ended by signal " << jeu_.exitCode();
    EXPECT_EQ(jeu_.exitCode(), 1);
    const QByteArray e = erreurs();
    EXPECT_EQ(e.count('\n'), 1) << e.toStdString();
    EXPECT_TRUE(e.startsWith("korval32 : ") && e.endsWith('\n')) << e.toStdString();
    for (const QString& mot : c.dit) EXPECT_TRUE(e.contains(mot.toUtf8())) << e.toStdString();
  }
}

// On another platform than X11 nothing is asked of an X display: offscreen
// without DISPLAY, by Qt's variable or its option, the game starts (and,
// without its launch code, ends at once as usual, status 0).
TEST_F(Programme, OnAnotherPlatformNoXDisplayIsNeeded) {
  env_.remove("DISPLAY");
  struct Cas {
    const char* nom;
    const char* variable;
    QStringList arguments;
  };
  const Cas cas[] = {
      {"QT_QPA_PLATFORM", "offscreen", {}},
      {"-platform", nullptr, {"-platform", "offscreen"}},
      {"-platform over an X11 QT_QPA_PLATFORM", "xcb", {"-platform", "offscreen"}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    if (c.variable)
      env_.insert("QT_QPA_PLATFORM", c.variable);
    else
      env_.remove("QT_QPA_PLATFORM");
    demarre(c.arguments);
    ASSERT_TRUE(jeu_.waitForFinished(30000)) << "the game still runs";
    EXPECT_EQ(jeu_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(jeu_.exitCode(), 0);
    EXPECT_TRUE(erreurs().contains("start the game through its launcher"))
        << erreurs().toStdString();
  }
}

// --- The end in full screen.

// Full screen on a 16:9 screen whose output also offers 1280 × 720, where
// the game switches the display (an X server of its own: the usual one is
// 5:4, where the game does not switch).
class PleinEcran : public Programme {
 protected:
  void SetUp() override {
    Programme::SetUp();
    if (IsSkipped()) return;
    ASSERT_FALSE(ecran_.affichage().isEmpty());
    env_.insert("DISPLAY", ecran_.affichage());
    ASSERT_TRUE(test::ClientX(ecran_.affichage().toStdString()).ajouteMode("1280x720", 1280, 720));
    VueRegistre cle("SOFTWARE\\VESPANE\\KORVAL 2");
    cle.ecrisBooleen("Options", "fullscreen", true);
    cle.enregistre();
  }

  test::TailleX modePlein() const {
    return test::ClientX(ecran_.affichage().toStdString()).tailleCrtc();
  }

  test::XvfbPrive ecran_{1920, 1080};
};

// The game's main thread waits in the kernel for another of its threads
// (a futex, where it joins fontconfig's thread), not in its event loop.
bool filPrincipalBloque(qint64 pid) {
  QFile f(QStringLiteral("/proc/%1/syscall").arg(pid));
  return f.open(QIODevice::ReadOnly) && f.readAll().startsWith(QByteArray::number(SYS_futex) + ' ');
}

// Each row ends the game once its table shows: killed (SIGKILL), crashed
// (SIGSEGV), ended 2 s after a signal that it could not take up (its start
// stuck, the main thread waiting for a slow fontconfig thread, when the
// terminal closes: SIGHUP to its whole process group), or by its own path
// (Ctrl+C, SIGINT to its process group). The display is back in its mode
// within 2 s of the game's end, without a new start; the record and the
// watcher are gone.
TEST_F(PleinEcran, WhateverEndsTheGameTheDisplayGoesBackAtOnce) {
  if (xdotool_.isEmpty()) GTEST_SKIP() << "xdotool is not available";
  enum class Fin { sigkill, sigsegv, finForcee, ctrlC };
  struct Cas {
    const char* nom;
    Fin fin;
  } const cas[] = {
      {"SIGKILL", Fin::sigkill},
      {"a crash (SIGSEGV)", Fin::sigsegv},
      {"the forced end of a stuck start (SIGHUP to its group)", Fin::finForcee},
      {"Ctrl+C (SIGINT to its group)", Fin::ctrlC},
  };
  groupeAPart_ = true;
  sansCore_ = true;
  const test::TailleX ecranNormal{1920, 1080}, modeJeu{1280, 720};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    ASSERT_EQ(modePlein(), ecranNormal);
    const bool bloque = c.fin == Fin::finForcee;
    if (bloque) {
      env_.insert("LD_PRELOAD", kPolicesLentes);
      env_.insert("KORVAL_CHRONO_DEMARRAGE",
                  QString::number(QDateTime::currentMSecsSinceEpoch() * 1000000));
    } else {
      env_.remove("LD_PRELOAD");
      env_.remove("KORVAL_CHRONO_DEMARRAGE");
    }
    ASSERT_FALSE(demarreEnSilence().isEmpty()) << "the table window did not appear";
    ASSERT_EQ(modePlein(), modeJeu) << "the display was not switched";
    EXPECT_TRUE(QFile::exists(memoireAffichage())) << "the switch is not recorded";
    const qint64 gardien = test::pidGardien(ecran_.affichage());
    EXPECT_GT(gardien, 0) << "no watcher runs";
    const auto pid = static_cast<pid_t>(jeu_.processId());
    if (bloque) {
      // The browser's first step joins fontconfig's thread once the first
      // frame is shown: the main thread then waits there, for good.
      ASSERT_TRUE(test::attendsQue([&] { return erreurs().contains(" premiere image"); }, 30000));
      int suite = 0;
      ASSERT_TRUE(test::attendsQue(
          [&] {
            suite = filPrincipalBloque(pid) ? suite + 1 : 0;
            return suite >= 20;
          },
          30000, 5))
          << "the main thread does not wait for fontconfig's thread";
    }
    QElapsedTimer depuisSignal;
    depuisSignal.start();
    switch (c.fin) {
      case Fin::sigkill:
        ::kill(pid, SIGKILL);
        break;
      case Fin::sigsegv:
        ::kill(pid, SIGSEGV);
        break;
      case Fin::finForcee:
        ::kill(-pid, SIGHUP);
        break;
      case Fin::ctrlC:
        ::kill(-pid, SIGINT);
        break;
    }
    ASSERT_TRUE(jeu_.waitForFinished(30000)) << "the game still runs";
    QElapsedTimer depuisFin;
    depuisFin.start();
    const qint64 fin = depuisSignal.elapsed();
    const bool remis = test::attendsQue([&] { return modePlein() == ecranNormal; }, 2000, 5);
    const qint64 ms = depuisFin.elapsed();
    EXPECT_TRUE(remis) << "the display stayed in the game's mode";
    const int attendu = c.fin == Fin::sigkill     ? SIGKILL
                        : c.fin == Fin::sigsegv   ? SIGSEGV
                        : c.fin == Fin::finForcee ? SIGHUP
                                                  : 0;
    EXPECT_EQ(jeu_.exitStatus(), attendu ? QProcess::CrashExit : QProcess::NormalExit);
    EXPECT_EQ(jeu_.exitCode(), attendu) << "ended otherwise";
    if (gardien > 0) {
      EXPECT_TRUE(test::attendsQue([&] { return test::processusFini(gardien); }, 10000))
          << "the watcher outlived the game";
    }
    EXPECT_FALSE(QFile::exists(memoireAffichage())) << "the record stays";
    RecordProperty("ms_to_display_back", static_cast<int>(ms));
    std::printf("[ %s ] game ended %lld ms after, display back %lld ms after its end\n", c.nom,
                static_cast<long long>(fin), static_cast<long long>(ms));
    // The display back before the next row, even where this one failed.
    if (!remis) test::ClientX(ecran_.affichage().toStdString()).metMode(1920, 1080);
  }
}

}  // namespace
}  // namespace korval
