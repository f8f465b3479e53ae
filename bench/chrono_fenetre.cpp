// Start-up times of the game as the X server sees them, for bench/jeu_x11.sh:
//   chrono_fenetre <display> <start, ns of CLOCK_REALTIME>
// prints "fenetre <ms>" when a viewable top-level window named KORVAL exists,
// "image <ms>" when the screen shows its first frame (the button bar drawn
// under the table area) and "page <ms>" when the start page's picture shows
// over the table, each counted from the start; then the window's id as "id <n>". A step not reached
// within 30 s prints -1 and ends.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>

namespace {

// Windows come and go while they are looked at: their errors are ignored.
int ignoreErreur(Display*, XErrorEvent*) { return 0; }

long long maintenantNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// A viewable child of the root named KORVAL, 0 when none.
Window fenetreKorval(Display* d) {
  Window racine, parent, *enfants = nullptr;
  unsigned n = 0;
  Window trouvee = 0;
  if (!XQueryTree(d, DefaultRootWindow(d), &racine, &parent, &enfants, &n)) return 0;
  for (unsigned i = 0; i < n && trouvee == 0; ++i) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, enfants[i], &a) || a.map_state != IsViewable) continue;
    char* nom = nullptr;
    if (XFetchName(d, enfants[i], &nom) && nom) {
      if (std::strcmp(nom, "KORVAL") == 0) trouvee = enfants[i];
      XFree(nom);
    }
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
  if (argc != 3) {
    std::fprintf(stderr, "usage: chrono_fenetre <display> <start ns>\n");
    return 2;
  }
  Display* d = XOpenDisplay(argv[1]);
  if (!d) {
    std::fprintf(stderr, "chrono_fenetre: cannot open display %s\n", argv[1]);
    return 1;
  }
  XSetErrorHandler(ignoreErreur);
  const long long debut = std::atoll(argv[2]);
  Window w = 0;
  const long long fenetre = attends(debut, [&] { return (w = fenetreKorval(d)) != 0; });
  std::printf("fenetre %lld\n", fenetre);
  if (fenetre < 0) return 1;
  int x = 0, y = 0;
  Window enfant;
  XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &x, &y, &enfant);

  // The "Quitter" button near its left edge: the grey of its gradient.
  const long long image = attends(debut, [&] {
    const unsigned long p = pixel(d, x + 1 + 484 + 4, y + 688 + 5 + 16);
    return std::abs(rouge(p) - bleu(p)) < 16 && rouge(p) > 60;
  });
  std::printf("image %lld\n", image);
  // The start page: its picture is drawn in the middle of the table area.
  const long long page = attends(debut, [&] {
    const unsigned long p = pixel(d, x + 512, y + 200);
    return rouge(p) + vert(p) + bleu(p) > 60;
  });
  std::printf("page %lld\n", page);
  std::printf("id %lu\n", static_cast<unsigned long>(w));
  XCloseDisplay(d);
  return image < 0 || page < 0;
}
