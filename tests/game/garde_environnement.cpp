// A library preloaded into a program under test (LD_PRELOAD) that widens the
// window of a race on the process's environment: every getenv made off the
// main thread is held for a while (KORVAL_GARDE_MS, default 30 ms), and every
// write of the environment (setenv, putenv, unsetenv, clearenv) is noted in the
// journal file KORVAL_GARDE_JOURNAL, as "<pid> ecriture <name>", or
// "<pid> ECRITURE PENDANT LECTURE <name> (<names read>)" when one of those
// held reads is under way: glibc's setenv may then free the array that the
// other thread reads. Each held read is noted as "<pid> lecture <name>".
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

extern char** environ;

namespace {

std::atomic<int> lecturesEnCours{0};
// The names being read, for the journal: one slot per held read, a few at most.
constexpr int kPlaces = 8;
std::atomic<const char*> enLecture[kPlaces];
int journal = -1;
long pauseNs = 30'000'000;

bool filPrincipal() { return syscall(SYS_gettid) == getpid(); }

// glibc's getenv, without calling into glibc's environment code.
char* cherche(const char* nom) {
  const size_t n = std::strlen(nom);
  for (char** e = environ; e && *e; ++e)
    if (std::strncmp(*e, nom, n) == 0 && (*e)[n] == '=') return *e + n + 1;
  return nullptr;
}

void note(const char* quoi, const char* nom, const char* suite = "") {
  if (journal < 0) return;
  char ligne[1024];
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  const int n = std::snprintf(ligne, sizeof ligne, "%d %s %.200s%s [fil %ld, %lld ms]\n",
                              static_cast<int>(getpid()), quoi, nom ? nom : "(null)", suite,
                              static_cast<long>(syscall(SYS_gettid)),
                              static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000);
  if (n > 0) [[maybe_unused]]
    const auto w = write(journal, ligne, std::min<size_t>(n, sizeof ligne - 1));
}

// Before any thread: the journal and the length of a hold.
__attribute__((constructor)) void initialise() {
  if (const char* f = cherche("KORVAL_GARDE_JOURNAL"))
    journal = open(f, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (const char* ms = cherche("KORVAL_GARDE_MS")) pauseNs = std::atol(ms) * 1'000'000L;
}

char* lisAvecPause(const char* nom) {
  if (filPrincipal() || !nom) return nom ? cherche(nom) : nullptr;
  ++lecturesEnCours;
  int place = -1;
  for (int i = 0; i < kPlaces && place < 0; ++i) {
    const char* libre = nullptr;
    if (enLecture[i].compare_exchange_strong(libre, nom)) place = i;
  }
  note("lecture", nom);
  const timespec t{pauseNs / 1'000'000'000L, pauseNs % 1'000'000'000L};
  nanosleep(&t, nullptr);
  char* v = cherche(nom);
  if (place >= 0) enLecture[place] = nullptr;
  --lecturesEnCours;
  return v;
}

void ecriture(const char* nom) {
  if (lecturesEnCours.load() == 0) return note("ecriture", nom);
  char noms[600] = " (";
  for (auto& l : enLecture)
    if (const char* n = l.load()) {
      std::strncat(noms, n, 60);
      std::strcat(noms, " ");
    }
  std::strcat(noms, ")");
  note("ECRITURE PENDANT LECTURE", nom, noms);
}

template <typename F>
F suivante(const char* nom) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, nom));
}

}  // namespace

extern "C" {

char* getenv(const char* nom) { return lisAvecPause(nom); }
char* secure_getenv(const char* nom) { return lisAvecPause(nom); }

int setenv(const char* nom, const char* valeur, int remplace) {
  static const auto f = suivante<int (*)(const char*, const char*, int)>("setenv");
  ecriture(nom);
  return f(nom, valeur, remplace);
}

int unsetenv(const char* nom) {
  static const auto f = suivante<int (*)(const char*)>("unsetenv");
  ecriture(nom);
  return f(nom);
}

int putenv(char* texte) {
  static const auto f = suivante<int (*)(char*)>("putenv");
  ecriture(texte);
  return f(texte);
}

int clearenv() {
  static const auto f = suivante<int (*)()>("clearenv");
  ecriture("(clearenv)");
  return f();
}
}
