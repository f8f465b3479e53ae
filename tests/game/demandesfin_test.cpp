// The note of a signal to end: written by the handler on whichever thread the
// signal reaches, read by the main thread. Built with ThreadSanitizer, which
// reports an access to it that is not atomic.
#include "demandesfin.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <csignal>
#include <thread>

#include "attente.h"

namespace korval {
namespace {

TEST(DemandesFin, UnSignalRecuSurUnAutreFilSeLitSansCourseDeDonnees) {
  captesignauxfin();
  // The thread the signal reaches: it holds it until it waits for it, so that
  // the handler runs there whenever it is sent.
  sigset_t terme;
  sigemptyset(&terme);
  sigaddset(&terme, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &terme, nullptr);
  std::thread recepteur([] {
    sigset_t aucun;
    sigemptyset(&aucun);
    sigsuspend(&aucun);
  });
  pthread_sigmask(SIG_UNBLOCK, &terme, nullptr);
  ASSERT_FALSE(signalfinrecu());
  ASSERT_EQ(pthread_kill(recepteur.native_handle(), SIGTERM), 0);
  const bool recu = test::attendsQue([] { return signalfinrecu(); }, 10000, 1);
  recepteur.join();
  EXPECT_TRUE(recu);
  // Taken up: the process is not ended 2 s later.
  EXPECT_TRUE(prendssignalfin());
}

}  // namespace
}  // namespace korval
