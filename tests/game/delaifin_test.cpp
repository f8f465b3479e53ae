// A signal to end that nothing takes up ends the process, even one whose main
// thread turns in a loop while it works. (Not under ThreadSanitizer, which
// delivers a signal only when the thread calls into its runtime.)
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <csignal>
#include <cstdio>

#include "attente.h"
#include "demandesfin.h"

namespace korval {
namespace {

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
    for (volatile unsigned long n = 0;; n = n + 1) {
    }
  }
  close(pret[1]);
  char c;
  ASSERT_EQ(read(pret[0], &c, 1), 1);
  close(pret[0]);
  ASSERT_EQ(kill(enfant, SIGTERM), 0);
  QElapsedTimer duree;
  duree.start();
  int etat = 0;
  pid_t fini = 0;
  // Ten seconds at most on an idle machine; a guard of a minute against a hang.
  test::attendsQue([&] { return (fini = waitpid(enfant, &etat, WNOHANG)) != 0; }, 60000, 20);
  if (fini == 0) {
    kill(enfant, SIGKILL);
    waitpid(enfant, &etat, 0);
    FAIL() << "the process still worked 60 s after the signal";
  }
  ASSERT_TRUE(WIFSIGNALED(etat)) << "status " << etat;
  EXPECT_EQ(WTERMSIG(etat), SIGTERM);
  std::printf("[ a main thread in a loop ] ended %lld ms after the signal\n",
              static_cast<long long>(duree.elapsed()));
}

}  // namespace
}  // namespace korval
