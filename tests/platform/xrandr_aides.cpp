#include "xrandr_aides.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <cstring>

namespace korval::test {

namespace {
Display* dpy(void* d) { return static_cast<Display*>(d); }
}  // namespace

ClientX::ClientX(const std::string& affichage) : d_(XOpenDisplay(affichage.c_str())) {}

ClientX::~ClientX() {
  if (d_) XCloseDisplay(dpy(d_));
}

bool ClientX::ajouteMode(const std::string& nom, unsigned largeur, unsigned hauteur,
                         unsigned long horloge, unsigned htotal, unsigned vtotal) {
  if (!d_) return false;
  Display* d = dpy(d_);
  const Window racine = DefaultRootWindow(d);
  XRRModeInfo m;
  std::memset(&m, 0, sizeof m);
  m.width = largeur;
  m.height = hauteur;
  m.dotClock = horloge;
  m.hTotal = htotal;
  m.vTotal = vtotal;
  std::string n(nom);
  m.name = n.data();
  m.nameLength = static_cast<unsigned>(n.size());
  const RRMode id = XRRCreateMode(d, racine, &m);
  XRRScreenResources* r = XRRGetScreenResourcesCurrent(d, racine);
  const bool ok = r && r->noutput > 0;
  if (ok) XRRAddOutputMode(d, r->outputs[0], id);
  if (r) XRRFreeScreenResources(r);
  XSync(d, False);
  return ok;
}

TailleX ClientX::tailleCrtc() {
  TailleX t;
  if (!d_) return t;
  Display* d = dpy(d_);
  XRRScreenResources* r = XRRGetScreenResourcesCurrent(d, DefaultRootWindow(d));
  if (r && r->ncrtc > 0) {
    if (XRRCrtcInfo* c = XRRGetCrtcInfo(d, r, r->crtcs[0])) {
      t = {static_cast<int>(c->width), static_cast<int>(c->height)};
      XRRFreeCrtcInfo(c);
    }
  }
  if (r) XRRFreeScreenResources(r);
  return t;
}

}  // namespace korval::test
