// A signal to end that nothing takes up ends the process, even one whose main
// thread turns in a loop while it works; one taken up leaves no alarm behind,
// whichever thread its handlers run on. (Not under ThreadSanitizer, which
// delivers a signal only when the thread calls into its runtime.)
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <optional>
#include <thread>

#include "attente.h"
#include "demandesfin.h"

namespace {

// The alarm of the C library, which this program's own `alarm` stands in
// front of for the handlers of demandesfin.cpp linked into it.
using Alarme = unsigned (*)(unsigned);
const Alarme alarmeC = reinterpret_cast<Alarme>(dlsym(RTLD_NEXT, "alarm"));
// How long an alarm being armed is held first, in ns: the window between a
// handler's decision to arm it and the arming, which a busy machine may
// widen as much (the thread losing its processor there).
std::atomic<long> retardArmement{0};
std::atomic<int> armements{0};  // alarms that have begun to be armed

}  // namespace

extern "C" unsigned alarm(unsigned secondes) {
  if (secondes > 0) {
    ++armements;
    const long ns = retardArmement.load();
    const timespec t{ns / 1'000'000'000, ns % 1'000'000'000};
    if (ns > 0) nanosleep(&t, nullptr);
  }
  return alarmeC(secondes);
}

namespace korval {
namespace {

// The status of the child `enfant` once it has ended; nullopt, the child
// killed, when it still runs after `garde` ms.
std::optional<int> attendsEnfant(pid_t enfant, int garde) {
  int etat = 0;
  pid_t fini = 0;
  test::attendsQue([&] { return (fini = waitpid(enfant, &etat, WNOHANG)) != 0; }, garde, 20);
  if (fini != 0) return etat;
  kill(enfant, SIGKILL);
  waitpid(enfant, &etat, 0);
  return std::nullopt;
}

// A main thread that works for ever and never looks at the note (a loop that
// does not end): the process works, so each 2-s delay is given again, but not
// for ever: the signal ends it as its default action would, about 10 s later.
TEST(DemandesFin, ASignalNeverTakenUpEndsAProcessThatKeepsWorking) {
  int pret[2];
  ASSERT_EQ(pipe(pret), 0);
  const pid_t enfant = fork();
  ASSERT_GE(enfant, 0);
  if (enfant == 0) {
    captesignauxfin();
    const char c = 1;
    if (write(pret[1], &c, 1) != 1) _exit(2);
    volatile unsigned long n = 0;
    for (;;) n = n + 1;
  }
  close(pret[1]);
  char c;
  ASSERT_EQ(read(pret[0], &c, 1), 1);
  close(pret[0]);
  ASSERT_EQ(kill(enfant, SIGTERM), 0);
  QElapsedTimer duree;
  duree.start();
  // Ten seconds at most on an idle machine; a guard of a minute against a hang.
  const std::optional<int> fin = attendsEnfant(enfant, 60000);
  ASSERT_TRUE(fin) << "the process still worked 60 s after the signal";
  const int etat = *fin;
  ASSERT_TRUE(WIFSIGNALED(etat)) << "status " << etat;
  EXPECT_EQ(WTERMSIG(etat), SIGTERM);
  std::printf("[ a main thread in a loop ] ended %lld ms after the signal\n",
              static_cast<long long>(duree.elapsed()));
}

// The main thread takes the signal up while a handler, on another thread,
// is about to arm the delay's alarm: the first signal's handler, or the
// delay's own once it has found the process at work and gives it another
// delay. Once the handler is over, no alarm is left armed (a stray SIGALRM
// would come 2 s later, into whatever the program is doing), and none waits.
TEST(DemandesFin, ASignalTakenUpWhileAHandlerArmsTheDelayLeavesNoAlarm) {
  struct Cas {
    const char* quoi;
    int armement;  // the arming during which the main thread takes the signal up
  };
  for (const Cas& c : {Cas{"the signal's handler", 1}, Cas{"the delay's handler", 2}}) {
    SCOPED_TRACE(c.quoi);
    const pid_t enfant = fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
      captesignauxfin();
      retardArmement = 300'000'000;
      // The handlers run on the thread that waits for signals, never on the
      // main thread, which works meanwhile (a delay is given again only to
      // a process at work).
      sigset_t signaux;
      sigemptyset(&signaux);
      sigaddset(&signaux, SIGTERM);
      sigaddset(&signaux, SIGALRM);
      pthread_sigmask(SIG_BLOCK, &signaux, nullptr);
      std::atomic<int> passages{0};
      std::thread recepteur([&passages] {
        sigset_t aucun;
        sigemptyset(&aucun);
        for (;;) {
          sigsuspend(&aucun);
          ++passages;
        }
      });
      recepteur.detach();
      kill(getpid(), SIGTERM);
      while (armements.load() < c.armement) {
      }
      if (!prendssignalfin()) _exit(3);
      while (passages.load() < c.armement) {
      }
      itimerval reste{};
      getitimer(ITIMER_REAL, &reste);
      sigset_t enAttente;
      sigpending(&enAttente);
      const bool alarme = reste.it_value.tv_sec != 0 || reste.it_value.tv_usec != 0 ||
                          sigismember(&enAttente, SIGALRM);
      _exit(alarme ? 1 : 0);
    }
    // 2.6 s for the delay's handler on an idle machine; a minute guards a hang.
    const std::optional<int> fin = attendsEnfant(enfant, 60000);
    ASSERT_TRUE(fin) << "the process still ran after a minute";
    const int etat = *fin;
    ASSERT_TRUE(WIFEXITED(etat)) << "ended by signal " << (WIFSIGNALED(etat) ? WTERMSIG(etat) : 0);
    EXPECT_NE(WEXITSTATUS(etat), 3) << "the signal was not noted";
    EXPECT_NE(WEXITSTATUS(etat), 1) << "an alarm is left once the signal is taken up";
    EXPECT_EQ(WEXITSTATUS(etat), 0);
  }
}

}  // namespace
}  // namespace korval
