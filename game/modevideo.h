// The video modes of the game: the table of the seven sizes it can run in
// full screen, the choice of one from the screen's proportions, the switch of
// the display into it (and back at the end), and the record that lets a later
// start put the display back after a run that could not.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "ecran.h"

namespace korval {

struct ModeVideo {
  int hauteurmode;
  int largeurmode;
  const char* formatmode;   // the proportions, "16/9"
  const char* libellemode;  // the size, "1280x720"
};

// `modesvideo`: row 0 is the window (and the fallback), rows 1 to 6 the
// full-screen modes chosen by the screen's proportions.
inline constexpr std::array<ModeVideo, 7> modesvideo{{
    {768, 1024, "4/3", "1024x768"},
    {854, 1280, "3/2", "1280x854"},
    {720, 1280, "16/9", "1280x720"},
    {800, 1280, "16/10", "1280x800"},
    {1024, 1280, "5/4", "1280x1024"},
    {768, 1024, "4/3", "1024x768"},
    {768, 1366, "683/384", "1366x768"},
}};

// `Init_ModeVideo`: the row for a screen of `largeur` × `hauteur` pixels: the
// first exact match of its proportions in the order 3/2, 16/9, 5/4, 4/3,
// 8/5, 1360/768, 1366/768; 0 when none matches.
int Init_ModeVideo(int largeur, int hauteur);

// `changeecran`: puts the display into `largeur` × `hauteur` at the current
// refresh rate. True at once, the display untouched, when the current mode
// already has that width or that height; true after the switch when the
// display offers such a mode (the last one listed); false when it offers
// none. `avant`, when given, hears of a switch just before it is made: the
// mode left and the mode put.
bool changeecran(
    Affichage& affichage, int largeur, int hauteur,
    const std::function<void(const ModeAffichage& quitte, const ModeAffichage& jeu)>& avant = {});

// The text of the box shown when the display offers no such mode.
std::string messagemodeabsent(const ModeVideo& mode);

// What a display record holds: the mode the game left, the mode it put, and
// the mark of the configuration its switch set (`Affichage::configuration`;
// 0: none known).
struct ReleveAffichage {
  std::optional<ModeAffichage> quitte, jeu;
  std::uint64_t marque = 0;
};

class GardienAffichage;

// The record of a switched display, kept for as long as the game has the
// display in its mode by the watcher (gardienaffichage.h), which puts the
// display back when the game ends without doing it, and beside the settings
// (the registry key "SOFTWARE\VESPANE\KORVAL 2 affichage", so the file
// "VESPANE/KORVAL 2 affichage.ini" of the user's config folder), for the next
// start should the watcher be gone too: the mode the game left, the mode it
// put and the mark of the configuration that its switch set. A clean close
// puts the display back, removes the file and tells the watcher; a run
// killed or crashed leaves them, and the watcher, or else the next start,
// puts the display back, unless someone set the display's mode since.
// Failures to read or write the file are written on standard error: the game
// goes on without it.
class MemoireAffichage {
 public:
  explicit MemoireAffichage(std::string_view cle = kCle, GardienAffichage* gardien = nullptr)
      : cle_(cle), gardien_(gardien) {}

  // Before a switch from `quitte` into `jeu`: the watcher starts and learns
  // both. Nothing is written yet: without the switch's mark a record puts
  // nothing back.
  void note(const ModeAffichage& quitte, const ModeAffichage& jeu);
  // After the switch: when the display is in the game's mode, the record
  // gets the mark of its configuration, the watcher first, then the file.
  void pose(Affichage& affichage);
  // At start: with a record whose mark is the display's current one (no mode
  // was set since the game's switch, not even the same mode again) and whose
  // game mode is the current mode, the display goes back to the mode that was
  // left (`Affichage::remet`); true then. A record without a mark, or a
  // display that keeps none, leaves the display alone. The record is removed
  // in any case: once the display is elsewhere it speaks of nothing.
  bool restaure(Affichage& affichage);
  // The same with the record `releve` (the watcher's); the file is removed.
  bool restaure(Affichage& affichage, const ReleveAffichage& releve);
  // The display is back: no record, and the watcher leaves.
  void efface();

  static constexpr std::string_view kCle = "SOFTWARE\\VESPANE\\KORVAL 2 affichage";

 private:
  std::string cle_;
  GardienAffichage* gardien_;
  ReleveAffichage releve_;  // the switch noted, until the record goes
};

}  // namespace korval
