#include "quitterbloque.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace korval {

namespace {

// An X Input 2 button press or release (XI_ButtonPress, XI_ButtonRelease)
// as xcb hands it over: the protocol's first 32 bytes, the 4 bytes of the
// full sequence number that xcb inserts there, then the rest of the
// protocol's bytes.
struct BoutonXI2 {
  std::uint8_t type, extension;
  std::uint16_t sequence;
  std::uint32_t longueur;  // in 4-byte units beyond the first 32 bytes
  std::uint16_t genre, peripherique;
  std::uint32_t temps, bouton, racine, fenetre, enfant;
  std::uint32_t sequencecomplete;
  std::int32_t racinex, raciney;  // 16.16 fixed point
};
static_assert(sizeof(BoutonXI2) == 44);
constexpr std::uint16_t kXIPression = 4;     // XI_ButtonPress
constexpr std::uint16_t kXIRelachement = 5;  // XI_ButtonRelease

// A press or a release of the first button: the X window it came to and
// where it was on the screen, from either the core protocol or X Input 2
// (which Qt uses where the server has it).
struct Bouton {
  bool pression;
  xcb_window_t fenetre;
  QPointF ecran;
};

bool bouton(const xcb_generic_event_t* e, int opcodeXI2, Bouton& b) {
  const int genre = e->response_type & 0x7F;
  if (genre == XCB_BUTTON_PRESS || genre == XCB_BUTTON_RELEASE) {
    // The core release event has the press's layout.
    const auto* x = reinterpret_cast<const xcb_button_press_event_t*>(e);
    if (x->detail != XCB_BUTTON_INDEX_1) return false;
    b = {genre == XCB_BUTTON_PRESS, x->event, QPointF(x->root_x, x->root_y)};
    return true;
  }
  if (genre != XCB_GE_GENERIC || opcodeXI2 < 0) return false;
  const auto* g = reinterpret_cast<const xcb_ge_generic_event_t*>(e);
  if (g->extension != opcodeXI2 || g->length < 2 ||
      (g->event_type != kXIPression && g->event_type != kXIRelachement))
    return false;
  BoutonXI2 x;
  std::memcpy(&x, e, sizeof x);
  if (x.bouton != 1) return false;
  b = {g->event_type == kXIPression, x.fenetre, QPointF(x.racinex / 65536.0, x.raciney / 65536.0)};
  return true;
}

// A child of the button it watches; leaving, it takes itself out of Qt's filters.
class QuitterBloque : public QObject, public QAbstractNativeEventFilter {
 public:
  QuitterBloque(QWidget& bouton, std::function<void()> surquitter, int opcodeXI2)
      : QObject(&bouton),
        bouton_(bouton),
        surquitter_(std::move(surquitter)),
        opcodeXI2_(opcodeXI2) {}

  // As the button takes a click without a dialog: a release on it that
  // follows a press on it. Both are taken from Qt, which would drop them.
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    Bouton b;
    if (!bouton(static_cast<const xcb_generic_event_t*>(message), opcodeXI2_, b)) return false;
    const QWidget* fenetre = bouton_.window();
    const QWidget* cible = QWidget::find(b.fenetre);
    if (!cible || cible->window() != fenetre) return false;
    if (!b.pression) {
      // The release of a press taken here, wherever it is: the window
      // system sends it to the window of the press.
      if (!appui_) return false;
      appui_ = false;
      if (surbouton(b.ecran)) QMetaObject::invokeMethod(this, surquitter_, Qt::QueuedConnection);
      return true;
    }
    appui_ = false;
    // Without a modal window Qt delivers the press itself.
    const QWindow* modale = QGuiApplication::modalWindow();
    if (!modale || modale == fenetre->windowHandle() || !surbouton(b.ecran)) return false;
    appui_ = true;
    return true;
  }

 private:
  bool surbouton(QPointF ecran) const {
    if (!bouton_.isVisible() || !bouton_.isEnabled()) return false;
    const QPoint ici =
        bouton_.mapFromGlobal(ecran / bouton_.window()->devicePixelRatioF()).toPoint();
    return bouton_.rect().contains(ici);
  }

  QWidget& bouton_;
  std::function<void()> surquitter_;
  int opcodeXI2_;
  bool appui_ = false;  // a press on the button under a modal window, not released yet
};

}  // namespace

void ecoutequitterbloque(QWidget& bouton, std::function<void()> surquitter) {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* c = x11 ? x11->connection() : nullptr;
  if (!c) return;
  static constexpr char kXI[] = "XInputExtension";
  xcb_query_extension_reply_t* r =
      xcb_query_extension_reply(c, xcb_query_extension(c, sizeof kXI - 1, kXI), nullptr);
  const int opcodeXI2 = r && r->present ? r->major_opcode : -1;
  std::free(r);
  qGuiApp->installNativeEventFilter(new QuitterBloque(bouton, std::move(surquitter), opcodeXI2));
}

}  // namespace korval
