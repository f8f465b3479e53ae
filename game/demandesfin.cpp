#include "demandesfin.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QEvent>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QWidget>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace korval {

namespace {

// The first signal to end, 0 before it. Written by the handler on whichever
// thread the signal reaches, read by the main thread.
std::atomic<int> signalRecu{0};
static_assert(std::atomic<int>::is_always_lock_free, "read and written in a signal handler");
// The program has taken the signal up: the delay no longer runs.
std::atomic<bool> signalPris{false};
static_assert(std::atomic<bool>::is_always_lock_free, "read in a signal handler");
int tubeFin[2] = {-1, -1};

// How long a signal may wait for the program to take it up (its message loop,
// or the start-up's own checks) while the process does nothing, before it ends
// the process as it stands. A process that works (loading the browser engine
// on a busy machine: its threads running, its main thread waiting for a
// processor, or the disk read) is stuck nowhere: it gets the delay again.
constexpr unsigned kDelaiPriseEnCharge = 2;  // s
// Work within a delay: three times the CPU time the game takes idle (its
// timers and the browser engine's threads), or as long waited for a processor.
constexpr std::int64_t kTravailMinimal = 50'000'000;  // ns
// However busy the process, a signal not taken up after so many delays ends
// it: a main thread that turns in a loop holds it no longer than that, even
// while other threads work.
constexpr int kDelaisMax = 5;

// What the process has done so far; each part only grows.
struct Activite {
  std::int64_t cpu;      // ns of CPU, all threads
  std::int64_t attente;  // ns the main thread waited, ready to run, for a processor
  std::int64_t lus;      // bytes read from the disk
};
// The same, noted at the signal, then at each delay's end, by the handlers:
// each may run on another thread than the one before it.
struct ActiviteNotee {
  std::atomic<std::int64_t> cpu{0}, attente{0}, lus{0};
  void note(const Activite& a) {
    cpu = a.cpu;
    attente = a.attente;
    lus = a.lus;
  }
  Activite lue() const { return {cpu.load(), attente.load(), lus.load()}; }
};
static_assert(std::atomic<std::int64_t>::is_always_lock_free, "written in a signal handler");
ActiviteNotee activiteAuSignal;
std::atomic<int> delaisEcoules{0};

// The `rang`-th decimal number (from 0) after `cle` in the file `chemin`; 0
// when there is none. Async-signal-safe.
std::int64_t nombreDuFichier(const char* chemin, const char* cle, int rang) {
  const int fd = open(chemin, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  char texte[2048];
  const ssize_t n = read(fd, texte, sizeof texte);
  close(fd);
  ssize_t i = 0;
  for (; i < n && *cle; ++i) {
    ssize_t j = 0;
    while (cle[j] && i + j < n && texte[i + j] == cle[j]) ++j;
    if (!cle[j]) {
      i += j;
      break;
    }
  }
  std::int64_t v = 0;
  bool dedans = false;
  for (; i < n; ++i) {
    const bool chiffre = texte[i] >= '0' && texte[i] <= '9';
    if (chiffre) {
      if (!dedans) v = 0;
      v = v * 10 + (texte[i] - '0');
    } else if (dedans && rang-- == 0) {
      return v;
    }
    dedans = chiffre;
  }
  return dedans && rang == 0 ? v : 0;
}

// Async-signal-safe; a part that cannot be read stays 0.
Activite activite() {
  Activite a{};
  if (timespec t{}; clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t) == 0)
    a.cpu = std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec;
  // Those of the thread that is the process: its main thread.
  a.attente = nombreDuFichier("/proc/self/schedstat", "", 1);
  a.lus = nombreDuFichier("/proc/self/io", "read_bytes:", 0);
  return a;
}

// Ends the process as signal `s` does by default, whoever catches or blocks it.
// Async-signal-safe.
[[noreturn]] void termineCommeLeSignal(int s) {
  struct sigaction defaut {};
  defaut.sa_handler = SIG_DFL;
  sigemptyset(&defaut.sa_mask);
  sigaction(s, &defaut, nullptr);
  sigset_t masque;
  sigemptyset(&masque);
  sigaddset(&masque, s);
  pthread_sigmask(SIG_UNBLOCK, &masque, nullptr);
  raise(s);
  _exit(128 + s);
}

// Arms the delay's alarm, unless the signal was taken up meanwhile. The main
// thread takes it up (noting it, then calling the alarm off) while a handler
// may be running on another thread: an alarm armed after that call would go
// off later into whatever the program then does. Either the handler sees the
// note after arming and calls its alarm off itself, or the main thread's
// call comes after the arming. Async-signal-safe.
void armeDelai() {
  alarm(kDelaiPriseEnCharge);
  if (signalPris.load()) alarm(0);
}

void surSignalFin(int s) {
  const int erreur = errno;
  int aucun = 0;
  if (!signalRecu.compare_exchange_strong(aucun, s)) termineCommeLeSignal(s);
  activiteAuSignal.note(activite());
  armeDelai();
  const char c = 1;
  [[maybe_unused]] const auto n = write(tubeFin[1], &c, 1);
  errno = erreur;
}

// The delay is over and the signal still waits. An alarm that no signal armed
// ends the process as its own default would; once the signal is taken up, an
// alarm already on its way does nothing.
void surDelaiEcoule(int) {
  const int erreur = errno;
  const int s = signalRecu.load();
  if (s == 0) termineCommeLeSignal(SIGALRM);
  if (signalPris.load()) return;
  const Activite avant = activiteAuSignal.lue(), maintenant = activite();
  activiteAuSignal.note(maintenant);
  if (++delaisEcoules >= kDelaisMax) termineCommeLeSignal(s);
  if (maintenant.cpu - avant.cpu < kTravailMinimal &&
      maintenant.attente - avant.attente < kTravailMinimal && maintenant.lus == avant.lus)
    termineCommeLeSignal(s);
  armeDelai();
  errno = erreur;
}

class FinSession : public QObject {
 public:
  FinSession(QObject& application, std::function<void()> surfin)
      : QObject(&application), surfin_(std::move(surfin)) {}

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Quit && o == parent() && surfin_) surfin_();
    return false;
  }

 private:
  std::function<void()> surfin_;
};

xcb_atom_t atome(xcb_connection_t* c, const char* nom) {
  xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
      c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(nom)), nom), nullptr);
  const xcb_atom_t a = r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(r);
  return a;
}

// A child of the window it watches; leaving, it takes itself out of Qt's filters.
class FermetureBloquee : public QObject, public QAbstractNativeEventFilter {
 public:
  FermetureBloquee(QWidget& fenetre, std::function<void()> surfermeture, xcb_atom_t protocoles,
                   xcb_atom_t suppression)
      : QObject(&fenetre),
        fenetre_(fenetre),
        surfermeture_(std::move(surfermeture)),
        protocoles_(protocoles),
        suppression_(suppression) {}

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* e = static_cast<const xcb_generic_event_t*>(message);
    if ((e->response_type & 0x7F) != XCB_CLIENT_MESSAGE) return false;
    const auto* m = static_cast<const xcb_client_message_event_t*>(message);
    if (m->format != 32 || m->type != protocoles_ || m->data.data32[0] != suppression_ ||
        m->window != fenetre_.internalWinId())
      return false;
    // Without a modal window Qt delivers the close itself.
    const QWindow* modale = QGuiApplication::modalWindow();
    if (!modale || modale == fenetre_.windowHandle()) return false;
    QMetaObject::invokeMethod(&fenetre_, surfermeture_, Qt::QueuedConnection);
    return true;
  }

 private:
  QWidget& fenetre_;
  std::function<void()> surfermeture_;
  xcb_atom_t protocoles_, suppression_;
};

}  // namespace

void captesignauxfin() {
  if (pipe2(tubeFin, O_CLOEXEC | O_NONBLOCK) != 0) return;
  struct sigaction a {};
  sigemptyset(&a.sa_mask);
  a.sa_flags = SA_RESTART;
  a.sa_handler = surDelaiEcoule;
  sigaction(SIGALRM, &a, nullptr);
  a.sa_handler = surSignalFin;
  // A parent's mask is inherited across exec: the signals caught here are
  // unblocked, or the delay's alarm would never come and a signal to end
  // never reach the program. The threads started later inherit this mask.
  sigset_t attendus;
  sigemptyset(&attendus);
  sigaddset(&attendus, SIGALRM);
  for (int s : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction herite {};
    if (sigaction(s, nullptr, &herite) == 0 && herite.sa_handler == SIG_IGN) continue;
    sigaction(s, &a, nullptr);
    sigaddset(&attendus, s);
  }
  pthread_sigmask(SIG_UNBLOCK, &attendus, nullptr);
}

bool signalfinrecu() { return signalRecu.load() != 0; }

bool prendssignalfin() {
  if (!signalfinrecu()) return false;
  // Noted before the alarm is called off: see armeDelai.
  signalPris.store(true);
  alarm(0);
  return true;
}

void ecoutesignauxfin(QObject& proprietaire, std::function<void()> surfin) {
  if (tubeFin[0] < 0) return;
  auto* n = new QSocketNotifier(tubeFin[0], QSocketNotifier::Read, &proprietaire);
  QObject::connect(n, &QSocketNotifier::activated, &proprietaire, [surfin = std::move(surfin)] {
    char c;
    while (read(tubeFin[0], &c, 1) > 0) {
    }
    prendssignalfin();
    if (surfin) surfin();
  });
}

void ecoutefinsession(QObject& application, std::function<void()> surfin) {
  application.installEventFilter(new FinSession(application, std::move(surfin)));
}

void ecoutefermeturebloquee(QWidget& fenetre, std::function<void()> surfermeture) {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* c = x11 ? x11->connection() : nullptr;
  if (!c) return;
  const xcb_atom_t protocoles = atome(c, "WM_PROTOCOLS");
  const xcb_atom_t suppression = atome(c, "WM_DELETE_WINDOW");
  if (protocoles == XCB_ATOM_NONE || suppression == XCB_ATOM_NONE) return;
  qGuiApp->installNativeEventFilter(
      new FermetureBloquee(fenetre, std::move(surfermeture), protocoles, suppression));
}

}  // namespace korval
