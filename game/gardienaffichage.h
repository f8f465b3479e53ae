// The watcher of a switched display: a small process that outlives the game
// and puts the display back when the game ends without doing it (killed,
// crashed, or ended by a signal it could not take up in time).
//
// The game starts it just before its switch, as korval32 again (the very
// program file the system holds open, even once an update has replaced it)
// with the private argument `kArgumentGardien`, in a session of its own, so
// that the terminal's Ctrl+C or its closing does not reach it. The two are
// joined by a socket pair whose end the game alone holds (closed in every
// other program it starts): the game tells the watcher what the display
// record holds (the mode left, the mode put, then the mark of its switch),
// and, once it has put the display back itself, that it did. The watcher
// then leaves. When the game's end closes the pair without that word, the
// watcher puts the display back with the record's checks
// (`MemoireAffichage::restaure`: a mode set since by someone else stays),
// removes the record and ends. It ends with its X connection too: once the
// display server has gone there is nothing to put back.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ecran.h"

namespace korval {

// The argument that makes korval32 the watcher, followed by the display's
// name when the game names one.
inline constexpr const char* kArgumentGardien = "--gardien-affichage";

// The game's side. Every failure is written on standard error, once; the
// game goes on without its watcher (the next start's restore is left).
class GardienAffichage {
 public:
  // The watcher will be the program `programme` (by default this program's
  // own file as the system holds it open) run with `kArgumentGardien` and
  // the X display `affichage` (empty: $DISPLAY).
  explicit GardienAffichage(std::string affichage = {}, std::string programme = "/proc/self/exe");
  // For the tests: the game's end `descripteur` of a pair whose other end a
  // watcher already reads.
  static GardienAffichage surDescripteur(int descripteur);
  // Closes the game's end: a watcher that was not told the display is back
  // puts it back.
  ~GardienAffichage();
  GardienAffichage(GardienAffichage&&) noexcept;
  GardienAffichage& operator=(GardienAffichage&&) = delete;
  GardienAffichage(const GardienAffichage&) = delete;
  GardienAffichage& operator=(const GardienAffichage&) = delete;

  // Just before a switch from `quitte` into `jeu`: starts the watcher (the
  // first time) and tells it both modes. False when no watcher runs.
  bool garde(const ModeAffichage& quitte, const ModeAffichage& jeu);
  // After the switch: the mark of the configuration it set.
  void marque(std::uint64_t marque);
  // The display is back: the watcher leaves, and is told nothing more.
  void libere();

  bool actif() const { return fd_ >= 0; }

 private:
  void envoie(const std::string& ligne);

  std::string affichage_, programme_;
  int fd_ = -1;
  bool essaye_ = false;  // a start was tried: it is not tried again
};

// The watcher's side, run by korval32 given `kArgumentGardien`: reads the
// game's words on `entree` until the game is gone, with the display that
// `ouvre` opens at once (null: nothing can be put back, it ends). Returns the
// process's exit status.
int gardeAffichage(int entree, const std::function<std::unique_ptr<Affichage>()>& ouvre);

}  // namespace korval
