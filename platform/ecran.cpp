#include "ecran.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cmath>

namespace korval {

namespace {

// X errors of our own requests are counted, not fatal: Xlib's default
// handler would end the program.
int erreursX = 0;
int noteErreurX(Display*, XErrorEvent*) {
  ++erreursX;
  return 0;
}

// Runs `f` with X errors counted; true when none occurred.
template <class F>
bool sansErreurX(Display* d, F f) {
  XSync(d, False);
  erreursX = 0;
  auto ancien = XSetErrorHandler(noteErreurX);
  f();
  XSync(d, False);
  XSetErrorHandler(ancien);
  return erreursX == 0;
}

int frequenceDe(const XRRModeInfo& m) {
  if (m.hTotal == 0 || m.vTotal == 0 || m.dotClock == 0) return 0;
  double v = static_cast<double>(m.vTotal);
  if (m.modeFlags & RR_DoubleScan) v *= 2;
  if (m.modeFlags & RR_Interlace) v /= 2;
  return static_cast<int>(std::lround(static_cast<double>(m.dotClock) / (m.hTotal * v)));
}

class AffichageX11 : public Affichage {
 public:
  explicit AffichageX11(Display* d) : d_(d), racine_(DefaultRootWindow(d)) {
    choisisSortie();
    depart_ = etatActuel();
    const int ecran = DefaultScreen(d);
    int l = 0, h = 0;
    tailleEcran(l, h);
    if (l > 0 && h > 0) {
      mmParPoint_[0] = static_cast<double>(DisplayWidthMM(d, ecran)) / l;
      mmParPoint_[1] = static_cast<double>(DisplayHeightMM(d, ecran)) / h;
    }
  }
  // A connection the server closed is left: Xlib would end the program on
  // its close, which speaks to the server.
  ~AffichageX11() override {
    if (!perdue_) XCloseDisplay(d_);
  }

  bool valide() const { return crtc_ != 0; }

  bool actuel(ModeAffichage& mode) override {
    const Etat e = etatActuel();
    if (e.mode == 0) return false;
    mode = e.info;
    return true;
  }

  std::vector<ModeAffichage> modes() override {
    std::vector<ModeAffichage> l;
    Ressources r(d_, racine_);
    if (!r) return l;
    XRROutputInfo* o = XRRGetOutputInfo(d_, r.get(), sortie_);
    if (!o) return l;
    for (int i = 0; i < o->nmode; ++i)
      if (const XRRModeInfo* m = r.mode(o->modes[i])) l.push_back(versMode(*m));
    XRRFreeOutputInfo(o);
    return l;
  }

  bool change(const ModeAffichage& mode) override {
    if (mode.id == 0) return false;
    const bool ok = appliqueMode(static_cast<RRMode>(mode.id));
    if (ok) change_ = true;
    return ok;
  }

  void restaure() override {
    if (!change_ || depart_.mode == 0) return;
    appliqueMode(depart_.mode);
    change_ = false;
  }

  bool remet(const ModeAffichage& mode) override {
    if (mode.id == 0 || !appliqueMode(static_cast<RRMode>(mode.id))) return false;
    depart_ = etatActuel();
    change_ = false;
    return true;
  }

  int descripteur() override { return ConnectionNumber(d_); }

  bool litConnexion() override {
    // Closed by the server: the read finds its end (or an error) at once.
    char c;
    const ssize_t n = ::recv(ConnectionNumber(d_), &c, 1, MSG_PEEK | MSG_DONTWAIT);
    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
      perdue_ = true;
      return false;
    }
    // Events that every client gets (a new keyboard mapping) are let go.
    while (XPending(d_) > 0) {
      XEvent e;
      XNextEvent(d_, &e);
    }
    return true;
  }

  // XRandR's time of the last setting of the screen's configuration: the
  // server moves it on at every setting of a CRTC, whoever asks for it.
  std::uint64_t configuration() override {
    Ressources r(d_, racine_);
    return r ? r.get()->timestamp : 0;
  }

 private:
  // The screen resources, freed on the way out.
  class Ressources {
   public:
    Ressources(Display* d, Window w) : r_(XRRGetScreenResourcesCurrent(d, w)) {}
    ~Ressources() {
      if (r_) XRRFreeScreenResources(r_);
    }
    Ressources(const Ressources&) = delete;
    Ressources& operator=(const Ressources&) = delete;
    explicit operator bool() const { return r_ != nullptr; }
    XRRScreenResources* get() const { return r_; }
    const XRRModeInfo* mode(RRMode id) const {
      for (int i = 0; i < r_->nmode; ++i)
        if (r_->modes[i].id == id) return &r_->modes[i];
      return nullptr;
    }

   private:
    XRRScreenResources* r_;
  };

  struct Etat {
    RRMode mode = 0;
    ModeAffichage info;
  };

  static ModeAffichage versMode(const XRRModeInfo& m) {
    return {static_cast<int>(m.width), static_cast<int>(m.height), frequenceDe(m), m.id};
  }

  void choisisSortie() {
    Ressources r(d_, racine_);
    if (!r) return;
    RROutput prefere = XRRGetOutputPrimary(d_, racine_);
    for (int passe = 0; passe < 2 && crtc_ == 0; ++passe) {
      for (int i = 0; i < r.get()->noutput && crtc_ == 0; ++i) {
        const RROutput s = r.get()->outputs[i];
        if (passe == 0 && s != prefere) continue;
        XRROutputInfo* o = XRRGetOutputInfo(d_, r.get(), s);
        if (!o) continue;
        if (o->connection == RR_Connected && o->crtc != 0) {
          sortie_ = s;
          crtc_ = o->crtc;
        }
        XRRFreeOutputInfo(o);
      }
    }
  }

  // The screen's size as the server holds it now (Xlib's own copy lags
  // behind a change).
  void tailleEcran(int& largeur, int& hauteur) {
    Window r;
    int x, y;
    unsigned l = 0, h = 0, bord, profondeur;
    if (XGetGeometry(d_, racine_, &r, &x, &y, &l, &h, &bord, &profondeur)) {
      largeur = static_cast<int>(l);
      hauteur = static_cast<int>(h);
    }
  }

  Etat etatActuel() {
    Etat e;
    if (crtc_ == 0) return e;
    Ressources r(d_, racine_);
    if (!r) return e;
    XRRCrtcInfo* c = XRRGetCrtcInfo(d_, r.get(), crtc_);
    if (!c) return e;
    if (const XRRModeInfo* m = r.mode(c->mode)) {
      e.mode = c->mode;
      e.info = versMode(*m);
      // A rotated output shows the mode turned by a quarter.
      if (c->rotation & (RR_Rotate_90 | RR_Rotate_270)) std::swap(e.info.largeur, e.info.hauteur);
    }
    XRRFreeCrtcInfo(c);
    return e;
  }

  // Puts `mode` on our output's CRTC, keeping its place and rotation, and
  // resizes the screen to hold every active CRTC: first grown when needed,
  // so that the CRTC always fits, then cut to the new extent.
  bool appliqueMode(RRMode mode) {
    Ressources r(d_, racine_);
    if (!r) return false;
    const XRRModeInfo* m = r.mode(mode);
    XRRCrtcInfo* c = XRRGetCrtcInfo(d_, r.get(), crtc_);
    if (!m || !c) {
      if (c) XRRFreeCrtcInfo(c);
      return false;
    }
    int l = static_cast<int>(m->width), h = static_cast<int>(m->height);
    if (c->rotation & (RR_Rotate_90 | RR_Rotate_270)) std::swap(l, h);
    int largeur = c->x + l, hauteur = c->y + h;
    for (int i = 0; i < r.get()->ncrtc; ++i) {
      if (r.get()->crtcs[i] == crtc_) continue;
      XRRCrtcInfo* a = XRRGetCrtcInfo(d_, r.get(), r.get()->crtcs[i]);
      if (!a) continue;
      if (a->mode != 0) {
        largeur = std::max(largeur, a->x + static_cast<int>(a->width));
        hauteur = std::max(hauteur, a->y + static_cast<int>(a->height));
      }
      XRRFreeCrtcInfo(a);
    }
    int largeurAvant = 0, hauteurAvant = 0;
    tailleEcran(largeurAvant, hauteurAvant);
    auto taille = [&](int w, int hh) {
      // The screen keeps the size of its dots.
      XRRSetScreenSize(d_, racine_, w, hh, std::max(1, static_cast<int>(w * mmParPoint_[0])),
                       std::max(1, static_cast<int>(hh * mmParPoint_[1])));
    };

    Status s = RRSetConfigFailed;
    XGrabServer(d_);
    const bool ok = sansErreurX(d_, [&] {
      if (largeur > largeurAvant || hauteur > hauteurAvant)
        taille(std::max(largeur, largeurAvant), std::max(hauteur, hauteurAvant));
      s = XRRSetCrtcConfig(d_, r.get(), crtc_, CurrentTime, c->x, c->y, mode, c->rotation,
                           c->outputs, c->noutput);
      if (s == RRSetConfigSuccess && (largeur != largeurAvant || hauteur != hauteurAvant))
        taille(largeur, hauteur);
    });
    XUngrabServer(d_);
    XFlush(d_);
    XRRFreeCrtcInfo(c);
    return ok && s == RRSetConfigSuccess;
  }

  Display* d_;
  Window racine_;
  RROutput sortie_ = 0;
  RRCrtc crtc_ = 0;
  Etat depart_;
  bool change_ = false;
  bool perdue_ = false;  // the server closed the connection
  double mmParPoint_[2] = {0.26, 0.26};
};

class AffichageFixe : public Affichage {
 public:
  AffichageFixe(int l, int h, int f) : actuel_{l, h, f, 0} {}
  bool actuel(ModeAffichage& mode) override {
    mode = actuel_;
    return actuel_.largeur > 0 && actuel_.hauteur > 0;
  }
  std::vector<ModeAffichage> modes() override { return {}; }
  bool change(const ModeAffichage&) override { return false; }
  void restaure() override {}
  bool remet(const ModeAffichage&) override { return false; }

 private:
  ModeAffichage actuel_;
};

}  // namespace

std::unique_ptr<Affichage> ouvreAffichageX11(const std::string& nom) {
  Display* d = XOpenDisplay(nom.empty() ? nullptr : nom.c_str());
  if (!d) return nullptr;
  int evenement = 0, erreur = 0, majeure = 0, mineure = 0;
  if (!XRRQueryExtension(d, &evenement, &erreur) || !XRRQueryVersion(d, &majeure, &mineure) ||
      majeure < 1 || (majeure == 1 && mineure < 3)) {
    XCloseDisplay(d);
    return nullptr;
  }
  auto a = std::make_unique<AffichageX11>(d);
  if (!a->valide()) return nullptr;
  return a;
}

std::unique_ptr<Affichage> affichageSansModes(int largeur, int hauteur, int frequence) {
  return std::make_unique<AffichageFixe>(largeur, hauteur, frequence);
}

}  // namespace korval
