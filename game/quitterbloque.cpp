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

// An X Input 2 button press (XI_ButtonPress) as xcb hands it over: the
// protocol's first 32 bytes, the 4 bytes of the full sequence number that
// xcb inserts there, then the rest of the protocol's bytes.
struct PressionXI2 {
  std::uint8_t type, extension;
  std::uint16_t sequence;
  std::uint32_t longueur;  // in 4-byte units beyond the first 32 bytes
  std::uint16_t genre, peripherique;
  std::uint32_t temps, bouton, racine, fenetre, enfant;
  std::uint32_t sequencecomplete;
  std::int32_t racinex, raciney;  // 16.16 fixed point
};
static_assert(sizeof(PressionXI2) == 44);
constexpr std::uint16_t kXIPression = 4;  // XI_ButtonPress

// A press of the first button: the X window it came to and where it was on
// the screen, from either the core protocol or X Input 2 (which Qt uses
// where the server has it).
struct Pression {
  xcb_window_t fenetre;
  QPointF ecran;
};

bool pression(const xcb_generic_event_t* e, int opcodeXI2, Pression& p) {
  const int genre = e->response_type & 0x7F;
  if (genre == XCB_BUTTON_PRESS) {
    const auto* b = reinterpret_cast<const xcb_button_press_event_t*>(e);
    if (b->detail != XCB_BUTTON_INDEX_1) return false;
    p = {b->event, QPointF(b->root_x, b->root_y)};
    return true;
  }
  if (genre != XCB_GE_GENERIC || opcodeXI2 < 0) return false;
  const auto* g = reinterpret_cast<const xcb_ge_generic_event_t*>(e);
  if (g->extension != opcodeXI2 || g->event_type != kXIPression || g->length < 2) return false;
  PressionXI2 x;
  std::memcpy(&x, e, sizeof x);
  if (x.bouton != 1) return false;
  p = {x.fenetre, QPointF(x.racinex / 65536.0, x.raciney / 65536.0)};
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

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    Pression p;
    if (!pression(static_cast<const xcb_generic_event_t*>(message), opcodeXI2_, p)) return false;
    // Without a modal window Qt delivers the press itself.
    const QWidget* fenetre = bouton_.window();
    const QWindow* modale = QGuiApplication::modalWindow();
    if (!modale || modale == fenetre->windowHandle()) return false;
    const QWidget* cible = QWidget::find(p.fenetre);
    if (!cible || cible->window() != fenetre || !bouton_.isVisible() || !bouton_.isEnabled())
      return false;
    const QPoint ici = bouton_.mapFromGlobal(p.ecran / fenetre->devicePixelRatioF()).toPoint();
    if (!bouton_.rect().contains(ici)) return false;
    QMetaObject::invokeMethod(this, surquitter_, Qt::QueuedConnection);
    return true;
  }

 private:
  QWidget& bouton_;
  std::function<void()> surquitter_;
  int opcodeXI2_;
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
