// A library preloaded into the game by the tests of its end (LD_PRELOAD):
// fontconfig's start-up made off the main thread (the game's start-up
// thread) is held for KORVAL_POLICES_LENTES_MS (default ten minutes), as
// fonts on a network folder that hangs hold it. The main thread, once it
// waits for that thread, waits with it and does nothing. Calls made on the
// main thread go through at once.
#include <dlfcn.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>

namespace {

long attenteMs = 600'000;

// Before any thread, which must not read the environment while another
// thread may write it.
__attribute__((constructor)) void initialise() {
  if (const char* ms = std::getenv("KORVAL_POLICES_LENTES_MS")) attenteMs = std::atol(ms);
}

}  // namespace

extern "C" int FcInit() {
  using Fonction = int (*)();
  static const auto suivante = reinterpret_cast<Fonction>(dlsym(RTLD_NEXT, "FcInit"));
  if (syscall(SYS_gettid) != getpid()) {
    long reste = attenteMs;
    // Slept in steps: a signal that wakes the sleep does not cut the hold short.
    while (reste > 0) {
      const long pas = reste < 1000 ? reste : 1000;
      const timespec t{pas / 1000, (pas % 1000) * 1'000'000L};
      nanosleep(&t, nullptr);
      reste -= pas;
    }
  }
  return suivante ? suivante() : 0;
}
