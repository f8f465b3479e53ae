// Display settings, in place of the Windows calls that enumerate the display
// modes, change the mode for the running program and go back to the mode the
// system keeps. On X11 this is XRandR on the primary output (or the first
// connected one): its modes with their refresh rates, a switch of that output,
// and the restore of the mode it had when the display was opened. Anywhere
// else the display offers no mode and reports the screen as Qt sees it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace korval {

// One display mode. The refresh rate is in whole hertz, rounded (0 when the
// system does not know it); `id` names the mode for `change` (0: none).
struct ModeAffichage {
  int largeur = 0;
  int hauteur = 0;
  int frequence = 0;
  std::uint64_t id = 0;
  friend bool operator==(const ModeAffichage&, const ModeAffichage&) = default;
};

class Affichage {
 public:
  virtual ~Affichage() = default;
  // The current resolution and refresh rate; false when unknown.
  virtual bool actuel(ModeAffichage& mode) = 0;
  // Every mode the display offers, in the system's order.
  virtual std::vector<ModeAffichage> modes() = 0;
  // Switches the display to `mode` (one of `modes()`) for as long as the
  // program runs; false when the system refused it.
  virtual bool change(const ModeAffichage& mode) = 0;
  // Back to the mode found when the display was opened; nothing when it was
  // never changed.
  virtual void restaure() = 0;
  // Puts the display back into `mode` (one of `modes()`), the mode that a
  // run ended without restoring had left: from then on it is the mode that
  // `restaure` goes back to. False when the system refused it.
  virtual bool remet(const ModeAffichage& mode) = 0;
  // A mark of the configuration the display was last set into: any later
  // setting, by this program or by another one, gives another mark, even a
  // setting into the same mode again. 0 when the system keeps no such mark.
  virtual std::uint64_t configuration() { return 0; }
  // The connection to the display, for a program that waits on it beside
  // other files: its file descriptor (-1: none to wait on), and the reading
  // of what came on it, false once the display has closed the connection.
  virtual int descripteur() { return -1; }
  virtual bool litConnexion() { return true; }
};

// XRandR on the X display `nom` (empty: $DISPLAY); null when the display
// cannot be opened or has no XRandR.
std::unique_ptr<Affichage> ouvreAffichageX11(const std::string& nom = {});

// A display that offers no mode: its current mode is `largeur` × `hauteur` at
// `frequence` hertz, and it never changes.
std::unique_ptr<Affichage> affichageSansModes(int largeur, int hauteur, int frequence);

}  // namespace korval
