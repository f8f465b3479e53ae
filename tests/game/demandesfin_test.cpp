// The note of a signal to end and the count of its delays: written by the
// handler on whichever thread the signal reaches, read by the main thread,
// and read and written by the delay's handler on whichever thread each alarm
// reaches. Built with ThreadSanitizer, which reports an access to them that
// is not atomic.
#include "demandesfin.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <QElapsedTimer>
#include <atomic>
#include <csignal>
#include <thread>

#include "attente.h"

namespace korval {
namespace {

// The first signal's handler on one thread, each of the next two delays' on
// a thread of its own; the main thread works meanwhile (so that each delay is
// given again rather than ending the process), then takes the signal up.
TEST(DemandesFin, UnSignalRecuSurUnAutreFilSeLitSansCourseDeDonnees) {
  captesignauxfin();
  // The signals reach only the threads that wait for them.
  sigset_t signaux;
  sigemptyset(&signaux);
  sigaddset(&signaux, SIGTERM);
  sigaddset(&signaux, SIGALRM);
  pthread_sigmask(SIG_BLOCK, &signaux, nullptr);
  // A thread that waits for `signal` alone, once `avant` is over, its handler
  // run there; then `passe`. Relaxed: nothing but the signals may order the
  // handlers of two threads, or the sanitizer would see them ordered.
  auto recepteur = [](int signal, std::atomic<bool>* avant, std::atomic<bool>& passe) {
    return std::thread([signal, avant, &passe] {
      while (avant && !avant->load(std::memory_order_relaxed)) {
      }
      sigset_t autres;
      sigfillset(&autres);
      sigdelset(&autres, signal);
      sigsuspend(&autres);
      passe.store(true, std::memory_order_relaxed);
    });
  };
  std::atomic<bool> termePasse{false}, premierDelai{false}, secondDelai{false};
  std::thread terme = recepteur(SIGTERM, nullptr, termePasse);
  std::thread delai1 = recepteur(SIGALRM, nullptr, premierDelai);
  std::thread delai2 = recepteur(SIGALRM, &premierDelai, secondDelai);
  ASSERT_FALSE(signalfinrecu());
  ASSERT_EQ(pthread_kill(terme.native_handle(), SIGTERM), 0);
  const bool recu = test::attendsQue([] { return signalfinrecu(); }, 10000, 1);
  EXPECT_TRUE(recu);
  // Two delays' end, 4 s later on an idle machine; a minute guards a hang.
  QElapsedTimer depuis;
  depuis.start();
  while (!secondDelai.load() && depuis.elapsed() < 60000) {
  }
  EXPECT_TRUE(premierDelai.load()) << "the first delay's handler did not run";
  EXPECT_TRUE(secondDelai.load()) << "the second delay's handler did not run";
  // Taken up: the process is not ended 2 s later.
  EXPECT_TRUE(prendssignalfin());
  terme.join();
  for (std::thread* t : {&delai1, &delai2}) {
    if (t->joinable()) {
      pthread_kill(t->native_handle(), SIGALRM);  // a handler that did not run
      t->join();
    }
  }
}

}  // namespace
}  // namespace korval
