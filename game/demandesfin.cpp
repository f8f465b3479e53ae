#include "demandesfin.h"

#include <fcntl.h>
#include <unistd.h>

#include <QEvent>
#include <QSocketNotifier>
#include <csignal>

namespace korval {

namespace {

volatile std::sig_atomic_t signalRecu = 0;
int tubeFin[2] = {-1, -1};

void surSignalFin(int) {
  signalRecu = 1;
  const char c = 1;
  [[maybe_unused]] const auto n = write(tubeFin[1], &c, 1);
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

}  // namespace

void captesignauxfin() {
  if (pipe2(tubeFin, O_CLOEXEC | O_NONBLOCK) != 0) return;
  struct sigaction a {};
  a.sa_handler = surSignalFin;
  sigemptyset(&a.sa_mask);
  a.sa_flags = SA_RESTART;
  for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaction(s, &a, nullptr);
}

bool signalfinrecu() { return signalRecu != 0; }

void ecoutesignauxfin(QObject& proprietaire, std::function<void()> surfin) {
  if (tubeFin[0] < 0) return;
  auto* n = new QSocketNotifier(tubeFin[0], QSocketNotifier::Read, &proprietaire);
  QObject::connect(n, &QSocketNotifier::activated, &proprietaire, [surfin = std::move(surfin)] {
    char c;
    while (read(tubeFin[0], &c, 1) > 0) {
    }
    if (surfin) surfin();
  });
}

void ecoutefinsession(QObject& application, std::function<void()> surfin) {
  application.installEventFilter(new FinSession(application, std::move(surfin)));
}

}  // namespace korval
