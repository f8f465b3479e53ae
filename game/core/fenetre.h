// What the game asks of the table window, its dialogs and the system: the one
// interface through which the core reaches anything outside itself. The Qt
// table window implements it; the tests implement it with a recording fake.
//
// The drawing steps of the deal take no arguments: the window draws from the
// game state of the `Table` it hosts (hands, deck, dealer). Those of the play
// and the card moves take what they draw and where, so that the core decides
// every position. Operations that stand for a modal dialog or a bubble return
// only when it is over.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "cartes.h"
#include "etat.h"

namespace korval {

// Timers of the table window that the game switches.
enum class Minuterie {
  deplacecarte,  // `Timer_deplacecarte`, 50 ms, card moves
  fleche,        // `FlecheTimer`, 50 ms, the trick arrow
};

// Hidden sprite pictures of the table window that the play draws with a copy
// mode: the trick arrows (67 pixels wide, 65 to 69 high), pointing at seats
// 1 (bottom), 2 (right), 3 (top) and 4 (left), the belote (121 × 50) and
// rebelote (170 × 50) bubbles, each with its mask. Masks are white where the
// table shows through and black under the sprite; sprites are black where the
// table shows through.
enum class Image {
  FlecheBas,
  FlechebasMask,
  FlecheDroite,
  FlecheDroiteMask,
  flecheHaut,
  FlecheHautMask,
  Flechegauche,
  flecheGaucheMask,
  ImageResBelote,
  ImageBeloteMask,
  ImageresRebelote,
  ImageReBeloteMask,
};

// How a sprite picture is combined with the composition: a mask with AND,
// then the picture itself with OR at the same point.
enum class ModeCopie {
  et,  // destination AND source
  ou,  // destination OR source
};

class Fenetre {
 public:
  virtual ~Fenetre() = default;

  // --- Message list `List` under the table (one line per message).
  virtual void videliste() = 0;
  virtual void ajouteliste(const std::string& texte) = 0;
  virtual void repeintliste() = 0;  // the lines show at once

  // --- Trace list `ListBox1`: hidden, never cleared, lines in order.
  virtual void trace(const std::string& ligne) = 0;

  // --- Trump panel `panelAtout` beside the table.
  virtual void montrepanelatout(bool visible) = 0;
  // Suit picture of the panel: 1 `Image3`, 2 `Image5`, 3 `Image2`, 4 `Image4`.
  virtual void montreimageatout(Couleur u, bool visible) = 0;
  virtual void ecritlabelpreneur(const std::string& nom) = 0;

  // --- Running points of the deal: `Edit_Nous` (kNous) and `Edit_Eux` (kEux).
  virtual void ecritpoints(int equipe, const std::string& texte) = 0;
  virtual std::string litpoints(int equipe) = 0;

  // --- Window size and the hand area `Image1` over the user's hand.
  virtual int largeurfenetre() = 0;
  virtual int largeurImage1() = 0;
  virtual void placeImage1(int gauche, int haut) = 0;
  virtual void desactiveImage1() = 0;

  // --- Browser `WebBrowser1` over the table.
  virtual void cachenavigateur() = 0;

  // --- Timers.
  virtual void activeminuterie(Minuterie m, bool active) = 0;
  virtual bool minuterieactive(Minuterie m) = 0;

  // --- Drawing of the table (composition `Virtuel`, background `fond`, screen).
  virtual void reinitialisesurfaces() = 0;  // composition and background painted black
  virtual void dessinetable() = 0;          // table picture onto the composition
  virtual void affichecartesclick() = 0;    // user's hand onto the composition, then memorisefond
  virtual void AfficheAtoutDansEcranVirtuel() = 0;  // turned card beside the seat after the dealer
  virtual void memorisefond() = 0;                  // background from composition
  virtual void afficheecran() = 0;                  // screen from composition
  virtual void ecrandefond() = 0;                   // composition from background
  virtual void repeintfenetre() = 0;                // repaint the whole table window

  // --- Speech bubbles of the bidding.
  virtual void afficheprends(Place preneur) = 0;  // 2500 ms, or nothing when CheckBox7 is off
  virtual void affichepasse(Place joueur) = 0;    // 800 ms

  // --- Modal dialogs.
  // `Form3`: one-line message with "Ok"; returns the modal result (1 for "Ok").
  virtual int montreForm3(const std::string& texte) = 0;
  // `Form4`: first-round question on the turned card; 1 takes, anything else passes.
  virtual int montreForm4(Carte retournee) = 0;
  // `Form7`: second-round trump choice. Its suit buttons are hidden and shown
  // again around the showing; the showing returns the suit named, 0 for a pass.
  virtual void cacheboutonForm7(Couleur u) = 0;
  virtual void montreboutonsForm7() = 0;
  virtual Couleur montreForm7() = 0;
  // `Form8`: announcement of a computer's take; the result is not used.
  virtual int montreForm8(Place preneur, std::int32_t atout) = 0;

  // --- Score sheet `Form5`.
  virtual void videlistesscore() = 0;  // its lists ListBox1, ListBox2, ListBox3

  // --- Settings: the state of a control of the options window, by control name.
  virtual bool coche(std::string_view controle) = 0;         // check and radio boxes
  virtual int valeur(std::string_view controle) = 0;         // `Valeurprise`, `SpinEdit1`
  virtual std::string texte(std::string_view controle) = 0;  // the four name edits
  virtual bool active(std::string_view controle) = 0;        // enabled state (`SpinEdit1`)

  // --- Advice: font colour of the message list `List`, $00BBGGRR (red $0000FF).
  virtual std::uint32_t litcouleurliste() = 0;
  virtual void ecritcouleurliste(std::uint32_t couleur) = 0;

  // --- System: random source, clocks, pending events, card sound.
  virtual void resemehasard() = 0;        // re-seed from the clock
  virtual int hasard(int n) = 0;          // uniform in 0..n-1
  virtual std::uint32_t horloge() = 0;    // millisecond clock, wraps at 2^32
  virtual std::uint32_t tickcount() = 0;  // tick count of card moves, wraps at 2^32
  virtual void laissepasserevenements() = 0;
  virtual void jouesoncarte() = 0;  // "Carte.wav", asynchronous

  // --- Play, trick arrow and card moves. Every point is the top-left corner
  // in pixels of the table surface; every drawing goes onto the composition
  // `Virtuel` (shown only by `afficheecran`). Cards come from the card sheet
  // `planchecartes`, 106 × 166 a card, at the cell of their code.
  // Card `c` at `coin`, unscaled, plain copy.
  virtual void dessinecarte(Carte c, Point coin) = 0;
  // Card `c` stretched into the rectangle from `coin` to (coin.x + 106,
  // coin.y + 166 - reduction), plain copy: full width, height reduced.
  virtual void dessinecartemobile(Carte c, Point coin, int reduction) = 0;
  // Picture `i` at `coin` at its natural size with the copy mode `mode`; the
  // composition is back in the plain copy mode afterwards.
  virtual void dessineimage(Image i, Point coin, ModeCopie mode) = 0;
  // The rectangle at `coin`, `largeur` × `hauteur`, filled black.
  virtual void remplitnoir(Point coin, int largeur, int hauteur) = 0;
  // Pointer over the table: the hand pointer (true) or the default one.
  virtual void pointeurmain(bool main) = 0;
  // Score sheet `Form5`, modal; with `scoreafaire` set its showing scores the
  // deal and may set `partiefinie`.
  virtual void montrefeuillescore() = 0;
  // The help button's action: shows the help page, or hides it when showing.
  virtual void AproposdeKorval1Click() = 0;
};

}  // namespace korval
