// The drawing surfaces of the table window. Every picture of the table is
// composed on `Virtuel`, an off-screen image; `fond` holds what lies at rest
// on the table, so that a moving card, a bubble or the arrow is erased by one
// copy of the background; the finished frame reaches the screen in one copy.
// Every card comes from `planchecartes`, the card sheet with a grey outline
// round each cell. All copies between the surfaces cover the table rectangle
// R, from (1, 1) to (`largeurtable`, `hauteurtable`), right and bottom edges
// excluded.
//
// The surfaces note what each drawing touched, so that a copy moves only the
// pixels that may differ: the background restores the places drawn on since
// the composition last matched it, and the screen receives the places changed
// since it was last shown. The result is the same as copying the whole of R;
// a frame of a moving card or a bubble then costs the size of the card or the
// bubble, not the size of the table.
#pragma once

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <array>
#include <functional>

#include "etat.h"
#include "fenetre.h"

namespace korval {

// The pictures the surfaces draw from (by default those compiled into the
// program; a test may give its own).
struct ImagesTable {
  QImage fond;      // title picture, 1380 × 854
  QImage Tableres;  // table picture, 1380 × 688
  QImage CAR8B;     // card sheet, 8 × 4 cells of 106 × 166
  // The play's sprites and masks, by `Image`.
  std::array<QImage, 12> sprites;
  // The bidding's bubbles and their masks.
  QImage ImageResPasse, ImagePasseMask, ImageResPrends, ImageprendsMask;

  // The game's own pictures; safe to call on any thread once the application
  // object exists.
  static ImagesTable duJeu();
};

class Surfaces {
 public:
  // Surfaces of a `largeur` × `hauteur` window over the game state `etat`.
  // `afficher` copies the composition's places `amontrer()` to the screen.
  Surfaces(const Etat& etat, const ImagesTable& images, int largeur, int hauteur,
           std::function<void()> afficher);

  // Creation: the composition painted black over R, then given R of the
  // title picture. (The card sheet outlined in grey, `planchecartes`, is made
  // when a card is first drawn: the first frame shows none.)
  void prepare();

  // The table rectangle R.
  QRect rectangle() const;
  // `rectcarte`: the cell of card c (1..32) in the card sheet.
  static QRect rectcarte(Carte c);

  const QImage& Virtuel() const { return virtuel_; }
  const QImage& fond() const { return fond_; }
  const QImage& planchecartes() const;
  // The places of R changed on the composition since it was last shown.
  QRegion amontrer() const { return amontrer_ & rectangle(); }

  // --- The operations of the table.
  void ecrandefond();   // composition from background, over R
  void memorisefond();  // background from composition, over R
  void afficheecran();  // screen from composition, over R
  void dessinetable();  // the table picture, centred on the window's width
  // The user's hand (slots 1..8 from `xmain`, 60 pixels apart), then memorisefond.
  void affichecartesclick();
  // The turned card (deck position 21), squashed to 96 rows beside the seat after the dealer.
  void AfficheAtoutDansEcranVirtuel();
  // A new game: composition and background painted black over R.
  void reinitialise();

  // --- Drawing onto the composition.
  void dessinecarte(Carte c, Point coin);
  // The card stretched into (coin) to (coin.x + 106, coin.y + 166 - reduction).
  void dessinecartemobile(Carte c, Point coin, int reduction);
  // A picture at its natural size with the AND or OR copy mode.
  void dessineimage(const QImage& image, Point coin, ModeCopie mode);
  void dessineimage(Image i, Point coin, ModeCopie mode);
  void remplitnoir(Point coin, int largeur, int hauteur);

  // The images of the bidding's bubbles.
  const ImagesTable& images() const { return images_; }

  // Where the table picture's left edge lies: window width div 2 - 690.
  int gauchetable() const { return largeur_ / 2 - images_.Tableres.width() / 2; }

 private:
  // Copies `zone` (within R) of `source` onto `destination`.
  void copie(QImage& destination, const QImage& source, const QRegion& zone);
  // Notes a drawing onto the composition over `r`.
  void touche(const QRect& r);

  const Etat& e_;
  ImagesTable images_;
  int largeur_;
  std::function<void()> afficher_;
  QImage virtuel_, fond_;
  mutable QImage planche_;  // made at its first use
  QRegion ecart_;           // where the composition may differ from the background
  QRegion amontrer_;        // where it changed since it was last shown
};

}  // namespace korval
