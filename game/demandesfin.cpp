#include "demandesfin.h"

#include <fcntl.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QEvent>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QWidget>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>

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
