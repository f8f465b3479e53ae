// What the display tests do to their X server behind the game's back: give
// its output extra modes, and read the size its CRTC shows. Kept apart from
// the tests, whose headers do not mix with Xlib's macros.
#pragma once

#include <string>

namespace korval::test {

struct TailleX {
  int largeur = 0, hauteur = 0;
  bool operator==(const TailleX&) const = default;
};

// A client of the X display; the modes it adds live as long as it does.
class ClientX {
 public:
  explicit ClientX(const std::string& affichage);
  ~ClientX();
  ClientX(const ClientX&) = delete;
  ClientX& operator=(const ClientX&) = delete;

  bool ouvert() const { return d_ != nullptr; }
  // Adds a mode `nom` of `largeur` × `hauteur` to the first output;
  // `horloge` 0 gives no refresh rate.
  bool ajouteMode(const std::string& nom, unsigned largeur, unsigned hauteur,
                  unsigned long horloge = 0, unsigned htotal = 0, unsigned vtotal = 0);
  // The size the first CRTC shows, {0, 0} when unknown.
  TailleX tailleCrtc();
  // Sets the first CRTC into the first mode of `largeur` × `hauteur` of its
  // output and fits the screen to it, as a user does by hand with xrandr;
  // false when there is no such mode or the server refused.
  bool metMode(unsigned largeur, unsigned hauteur);

 private:
  void* d_;  // Display*
};

}  // namespace korval::test
