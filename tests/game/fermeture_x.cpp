/*
 * Sends a window, over a display connection of its own, the WM_PROTOCOLS client message that
 * carries WM_DELETE_WINDOW, then waits for the server to take it.
 */
#include "fermeture_x.h"

#include <X11/Xlib.h>

namespace korval::test {

bool demandeFermeture(const std::string& affichage, unsigned long fenetre) {
  Display* d = XOpenDisplay(affichage.c_str());
  if (!d) return false;
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = fenetre;
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  // With an empty event mask, the X server delivers the event to the client that created the
  // window.
  XSendEvent(d, fenetre, False, NoEventMask, &e);
  XSync(d, False);
  XCloseDisplay(d);
  return true;
}

}  // namespace korval::test
