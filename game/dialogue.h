// What the game's own windows share: a modal window over the table window that
// is centred on it the first time it is shown and then stays where it was put,
// whose client area is tiled with the table window's sky picture, plus the
// fonts, labels and gradient buttons the window descriptions ask for.
#pragma once

#include <QDialog>
#include <QFont>
#include <QFrame>
#include <QImage>
#include <QString>
#include <array>

#include "GradBtn.h"
#include "couleur.h"

class QLabel;

namespace korval {

class TvqoTexture;

// The version the game shows and stores as the installed one.
inline constexpr char kVersionKorval[] = "2.41";

// The four suit pictures of the window descriptions, by suit: 1 coeur,
// 2 carreau, 3 pique, 4 trèfle (index 0 unused).
using ImagesCouleurs = std::array<QImage, 5>;

// The game's own suit pictures and about-box logo (compiled into the program).
// A logo that cannot be decoded gives a null image.
ImagesCouleurs imagesCouleursDuJeu();
QImage logoKorval();

// A font by the name the window descriptions give, its size in pixels.
QFont police(const QString& nom, int pixels, bool gras = false);

// The picture with its white ground made transparent.
QImage fondBlancTransparent(const QImage& image);

// A transparent label at (x, y), sized to its text. Its text is always
// shown as it stands (never read as markup), since many hold names the user typed.
QLabel* etiquette(QWidget* parent, const char* nom, int x, int y, const QString& texte,
                  const QFont& f, TColor couleur = clBlack);

// Writes the name `nom`, set apart from the rest (`nomisole`), followed by
// `suite` on `l` so that it fits `largeur` pixels: in the font `f` when it
// fits, else in the largest smaller pixel size of `f` that fits, down to
// `pixelsMin`; when still too wide at that size, the name is cut with an
// ellipsis (never `suite`), and the label then shows the whole line as its
// tooltip. The label's size is left to the caller.
void ecritAjuste(QLabel* l, const QString& nom, QFont f, int largeur, int pixelsMin,
                 const QString& suite = QString());

// A tooltip that shows `texte` as it stands, blanks included, never as markup.
QString bulleTexte(const QString& texte);

// The game's input box over `parent`: caption `titre`, the prompt `question`
// and a line that starts as `defaut`, with the buttons "OK" and "Annuler".
// Returns the edited line, or `defaut` when the box is cancelled.
QString boitesaisie(QWidget* parent, const QString& titre, const QString& question,
                    const QString& defaut);

// Text colour of a label, a list or an edit, enabled or not.
void couleurTexte(QWidget* w, TColor c);

// A gradient button from grey to white, centred gradient, at its place.
TGradBtn* boutonGris(QWidget* parent, const char* nom, const QRect& place, const QString& legende,
                     const QFont& f, TTextStyle style);

// A plain panel with a one-pixel bevel, filled with `couleur`.
QFrame* panneau(QWidget* parent, const char* nom, const QRect& place, QFrame::Shadow relief,
                TColor couleur);

// The base of the game's windows. The client area is `client()`: children are
// placed on it at the coordinates of the window descriptions. The window is
// fixed-size: the client area plus `bordure` pixels of the window's colour on
// every side.
class FenetreKorval : public QDialog {
  Q_OBJECT

 public:
  // `imageCiel` is the table window's hidden sky picture, which the texture
  // control tiles (never owned); `parent` is the table window, on which the
  // window is centred the first time it is shown.
  FenetreKorval(const char* nom, QLabel* imageCiel, QWidget* parent, Qt::WindowFlags drapeaux,
                QSize tailleClient, int bordure, TColor couleur);

  QWidget* client() const { return client_; }

 protected:
  // A texture control over the whole of `dans`, tiling the sky picture.
  TvqoTexture* poseTexture(QWidget* dans) const;

  // The window's show handler; runs at every show, before the first placement.
  virtual void FormShow() {}
  void showEvent(QShowEvent* e) override;

 private:
  void centreSurProprietaire();

  QLabel* imageCiel_;
  QWidget* client_;
  bool dejaMontree_ = false;
};

}  // namespace korval
