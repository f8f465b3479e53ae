// Start-up times of a program as the X server sees them, for bench/jeu_x11.sh:
//   chrono_fenetre <display> <start, ns of CLOCK_REALTIME> <pid> [korval]
// prints "fenetre <ms>" when a viewable top-level window of process <pid>
// (its _NET_WM_PID) exists, and "image <ms>" when that window shows its first
// painted frame (4 colours among 32 × 32 points spread over it), each counted
// from the start. With
// "korval" (the game's table window) it also prints "barre <ms>" when the
// button bar is drawn under the table area and "page <ms>" when the start
// page's picture shows over the table. Then the window's id as "id <n>". A
// step not reached within 30 s prints -1 and ends.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>
#include <unordered_set>

namespace {

// Windows come and go while they are looked at: their errors are ignored.
int ignoreErreur(Display*, XErrorEvent*) { return 0; }

long long maintenantNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The process that owns window `w` (_NET_WM_PID), 0 when it does not say.
unsigned long processus(Display* d, Window w) {
  static const Atom pidAtome = XInternAtom(d, "_NET_WM_PID", False);
  Atom type;
  int format;
  unsigned long n, reste;
  unsigned char* valeur = nullptr;
  unsigned long pid = 0;
  if (XGetWindowProperty(d, w, pidAtome, 0, 1, False, XA_CARDINAL, &type, &format, &n, &reste,
                         &valeur) == Success &&
      valeur) {
    if (format == 32 && n == 1) pid = *reinterpret_cast<unsigned long*>(valeur);
    XFree(valeur);
  }
  return pid;
}

// A viewable child of the root owned by process `pid`, 0 when none.
Window fenetreDe(Display* d, unsigned long pid) {
  Window racine, parent, *enfants = nullptr;
  unsigned n = 0;
  Window trouvee = 0;
  if (!XQueryTree(d, DefaultRootWindow(d), &racine, &parent, &enfants, &n)) return 0;
  for (unsigned i = 0; i < n && trouvee == 0; ++i) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, enfants[i], &a) || a.map_state != IsViewable) continue;
    if (processus(d, enfants[i]) == pid) trouvee = enfants[i];
  }
  if (enfants) XFree(enfants);
  return trouvee;
}

unsigned long pixel(Display* d, int x, int y) {
  XImage* i = XGetImage(d, DefaultRootWindow(d), x, y, 1, 1, AllPlanes, ZPixmap);
  if (!i) return 0;
  const unsigned long p = XGetPixel(i, 0, 0);
  XDestroyImage(i);
  return p & 0xFFFFFF;
}

// The window shows a painted frame: a grid of 32 × 32 sample points spread
// evenly over it (each in the middle of its cell) shows at least 4 distinct
// colours, as the screen shows them. An unpainted window shows one colour (its
// background, or the screen's under it), and a window that has painted only
// its background and a strip of it (a bar, a border) shows two or three. The
// same rule judges every program the bench times. A row of the grid at a
// time: one image of the whole window would cost the server more than the
// programs it times.
constexpr int kGrille = 32;
constexpr size_t kCouleursImage = 4;

bool peinte(Display* d, Window w) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, w, &a)) return false;
  int x = 0, y = 0;
  Window enfant;
  XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &x, &y, &enfant);
  // What of it is on the screen.
  const int largeur = std::min(a.width, DisplayWidth(d, DefaultScreen(d)) - x);
  const int hauteur = std::min(a.height, DisplayHeight(d, DefaultScreen(d)) - y);
  if (x < 0 || y < 0 || largeur <= 0 || hauteur <= 0) return false;
  std::unordered_set<unsigned long> couleurs;
  for (int j = 0; j < kGrille && couleurs.size() < kCouleursImage; ++j) {
    const int v = (2 * j + 1) * hauteur / (2 * kGrille);
    XImage* i = XGetImage(d, DefaultRootWindow(d), x, y + v, static_cast<unsigned>(largeur), 1,
                          AllPlanes, ZPixmap);
    if (!i) return false;
    for (int k = 0; k < kGrille; ++k)
      couleurs.insert(XGetPixel(i, (2 * k + 1) * largeur / (2 * kGrille), 0) & 0xFFFFFF);
    XDestroyImage(i);
  }
  return couleurs.size() >= kCouleursImage;
}

int rouge(unsigned long p) { return static_cast<int>((p >> 16) & 0xFF); }
int vert(unsigned long p) { return static_cast<int>((p >> 8) & 0xFF); }
int bleu(unsigned long p) { return static_cast<int>(p & 0xFF); }

// Polls `condition` every 2 ms for up to 30 s; the milliseconds since `debut`, -1 on time-out.
long long attends(long long debut, const std::function<bool()>& condition) {
  const long long limite = maintenantNs() + 30'000'000'000LL;
  while (maintenantNs() < limite) {
    if (condition()) return (maintenantNs() - debut) / 1'000'000;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && !(argc == 5 && std::strcmp(argv[4], "korval") == 0)) {
    std::fprintf(stderr, "usage: chrono_fenetre <display> <start ns> <pid> [korval]\n");
    return 2;
  }
  Display* d = XOpenDisplay(argv[1]);
  if (!d) {
    std::fprintf(stderr, "chrono_fenetre: cannot open display %s\n", argv[1]);
    return 1;
  }
  XSetErrorHandler(ignoreErreur);
  const long long debut = std::atoll(argv[2]);
  const unsigned long pid = std::strtoul(argv[3], nullptr, 10);
  const bool korval = argc == 5;
  Window w = 0;
  const long long fenetre = attends(debut, [&] { return (w = fenetreDe(d, pid)) != 0; });
  std::printf("fenetre %lld\n", fenetre);
  if (fenetre < 0) return 1;
  const long long image = attends(debut, [&] { return peinte(d, w); });
  std::printf("image %lld\n", image);
  long long page = 0;
  if (korval) {
    int x = 0, y = 0;
    Window enfant;
    XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &x, &y, &enfant);
    // The "Quitter" button near its left edge: the grey of its gradient.
    const long long barre = attends(debut, [&] {
      const unsigned long p = pixel(d, x + 1 + 484 + 4, y + 688 + 5 + 16);
      return std::abs(rouge(p) - bleu(p)) < 16 && rouge(p) > 60;
    });
    std::printf("barre %lld\n", barre);
    // The start page: its picture in the middle of the table area, on
    // black (where the table's first picture is green).
    page = attends(debut, [&] {
      const unsigned long p = pixel(d, x + 512, y + 200);
      const unsigned long fond = pixel(d, x + 20, y + 650);
      return rouge(p) + vert(p) + bleu(p) > 60 && rouge(fond) + vert(fond) + bleu(fond) < 16;
    });
    std::printf("page %lld\n", page);
  }
  std::printf("id %lu\n", static_cast<unsigned long>(w));
  XCloseDisplay(d);
  return image < 0 || page < 0;
}
