/*
 * Drives the X server's RandR extension through one Xlib connection, held as an untyped pointer so
 * the header needs no Xlib. The constructor opens the named display and the destructor closes it,
 * and each method returns its empty result when that opening failed. Each method reads the current
 * screen resources, works only on the first output or the first CRTC, and frees what it read
 * before returning. ajouteMode and metMode end with XSync, so the server has acted on their
 * requests before the caller looks.
 */
#include "xrandr_aides.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>
#include <cstring>

namespace korval::test {

namespace {
// Turns the stored untyped pointer back into the Xlib Display it was made from.
Display* dpy(void* d) { return static_cast<Display*>(d); }
}  // namespace

// d_ stays null when XOpenDisplay fails, and ouvert reports that.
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
  // Zeroing leaves every timing field that is not passed, such as the sync positions and the
  // flags, at 0.
  std::memset(&m, 0, sizeof m);
  m.width = largeur;
  m.height = hauteur;
  m.dotClock = horloge;
  m.hTotal = htotal;
  m.vTotal = vtotal;
  // A local copy, because the mode's name field is a non-const char*; it only has to outlive the
  // XRRCreateMode call.
  std::string n(nom);
  m.name = n.data();
  m.nameLength = static_cast<unsigned>(n.size());
  const RRMode id = XRRCreateMode(d, racine, &m);
  XRRScreenResources* r = XRRGetScreenResourcesCurrent(d, racine);
  // The mode is created even when there is no output; it is then simply attached to nothing, and
  // the call returns false.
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
    // t stays {0, 0} when there is no CRTC or its information cannot be read.
    if (XRRCrtcInfo* c = XRRGetCrtcInfo(d, r, r->crtcs[0])) {
      t = {static_cast<int>(c->width), static_cast<int>(c->height)};
      XRRFreeCrtcInfo(c);
    }
  }
  if (r) XRRFreeScreenResources(r);
  return t;
}

bool ClientX::metMode(unsigned largeur, unsigned hauteur) {
  if (!d_) return false;
  Display* d = dpy(d_);
  const Window racine = DefaultRootWindow(d);
  XRRScreenResources* r = XRRGetScreenResourcesCurrent(d, racine);
  if (!r || r->ncrtc == 0 || r->noutput == 0) {
    if (r) XRRFreeScreenResources(r);
    return false;
  }
  RRMode mode = 0;
  if (XRROutputInfo* o = XRRGetOutputInfo(d, r, r->outputs[0])) {
    // The output lists only mode ids, so each id is looked up in the screen's mode table to get
    // its size; the outer loop stops at the first match.
    for (int i = 0; i < o->nmode && mode == 0; ++i)
      for (int j = 0; j < r->nmode; ++j)
        if (r->modes[j].id == o->modes[i] && r->modes[j].width == largeur &&
            r->modes[j].height == hauteur)
          mode = o->modes[i];
    XRRFreeOutputInfo(o);
  }
  XRRCrtcInfo* c = mode ? XRRGetCrtcInfo(d, r, r->crtcs[0]) : nullptr;
  bool ok = false;
  if (c) {
    const int l = static_cast<int>(largeur), h = static_cast<int>(hauteur);
    const int ecran = DefaultScreen(d);
    // The screen's size as the server holds it now (Xlib's copy lags).
    Window w;
    int x, y;
    unsigned lActuelle = 0, hActuelle = 0, bord, profondeur;
    XGetGeometry(d, racine, &w, &x, &y, &lActuelle, &hActuelle, &bord, &profondeur);
    XGrabServer(d);
    // Grown first so that the CRTC fits, then cut to the mode.
    XRRSetScreenSize(d, racine, std::max(l, static_cast<int>(lActuelle)),
                     std::max(h, static_cast<int>(hActuelle)), DisplayWidthMM(d, ecran),
                     DisplayHeightMM(d, ecran));
    // The CRTC is placed at 0,0 and keeps its rotation and its outputs.
    ok = XRRSetCrtcConfig(d, r, r->crtcs[0], CurrentTime, 0, 0, mode, c->rotation, c->outputs,
                          c->noutput) == RRSetConfigSuccess;
    // Runs whether or not the CRTC accepted the mode.
    XRRSetScreenSize(d, racine, l, h, DisplayWidthMM(d, ecran), DisplayHeightMM(d, ecran));
    XUngrabServer(d);
    XSync(d, False);
    XRRFreeCrtcInfo(c);
  }
  XRRFreeScreenResources(r);
  return ok;
}

}  // namespace korval::test
