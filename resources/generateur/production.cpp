/*
 * Draws every picture into a map from catalogue name to image, calling each drawing function with
 * the size the catalogue lists for that name; main then checks each size against the catalogue. A
 * sprite is stored twice, under the sprite name and the mask name of its images::paires entry. The
 * code takes paires[0..3] as the four speech bubbles and paires[4..7] as the four arrows, so the
 * texts, styles and directions below must follow that order.
 */
#include "production.h"

#include "affiche.h"
#include "cartes.h"
#include "catalogue.h"
#include "ciel.h"
#include "icones.h"
#include "sprites.h"
#include "table.h"

namespace korval::gen {

namespace {

// A name missing from the catalogue gives QSize(), i.e. -1 x -1.
QSize taille(std::string_view nom) {
  const images::Fiche* f = images::fiche(nom);
  return f ? QSize(f->largeur, f->hauteur) : QSize();
}

}  // namespace

std::map<std::string, QImage> dessineTout() {
  std::map<std::string, QImage> d;
  // Assignment overwrites, so a name drawn twice keeps its last picture and counts once.
  auto image = [&d](std::string_view nom, QImage i) { d[std::string(nom)] = std::move(i); };
  auto paire = [&d](const images::Paire& p, const Sprite& s) {
    d[std::string(p.sprite)] = s.image;
    d[std::string(p.masque)] = s.masque;
  };

  image("fond", dessineTitre(taille("fond").width(), taille("fond").height()));
  // These two choose their own sizes; only main's size check ties them to the catalogue.
  image("Tableres", dessineTable());
  image("CAR8B", plancheCartes());
  image("ImageCiel", dessineCiel(taille("ImageCiel").width(), taille("ImageCiel").height()));
  image("Image1", zoneMain(taille("Image1").width(), taille("Image1").height()));

  // Bidding bubbles in blue and red; belote and rebelote on gold.
  const StyleBulle passe{QColor(255, 255, 255), QColor(206, 220, 240), QColor(28, 48, 110),
                         QColor(24, 34, 70)};
  const StyleBulle prends{QColor(255, 255, 245), QColor(250, 222, 150), QColor(175, 18, 24),
                          QColor(90, 40, 10)};
  const StyleBulle belote{QColor(255, 248, 215), QColor(255, 198, 80), QColor(170, 10, 30),
                          QColor(110, 50, 0)};
  const QString textes[] = {QStringLiteral("Je passe"), QStringLiteral("Je prends"),
                            QStringLiteral("Belote !"), QStringLiteral("Rebelote !")};
  const StyleBulle* styles[] = {&passe, &prends, &belote, &belote};
  // Index i picks the text, the style and the pair together; belote and rebelote share one style.
  for (int i = 0; i < 4; ++i) {
    const QSize t = taille(images::paires[i].sprite);
    paire(images::paires[i], bulle(textes[i], t.width(), t.height(), *styles[i]));
  }
  // This order must match the arrow pairs paires[4..7].
  const Direction sens[] = {Direction::Bas, Direction::Droite, Direction::Haut, Direction::Gauche};
  for (int i = 0; i < 4; ++i) {
    const QSize t = taille(images::paires[4 + i].sprite);
    paire(images::paires[4 + i], fleche(sens[i], t.width(), t.height()));
  }

  const char* enseignes[] = {"Coeur", "Carreau", "Pique", "Trefle"};
  // Suits are numbered 1..4 as imageEnseigne() takes them; the names are indexed s - 1.
  for (int s = 1; s <= 4; ++s) {
    const QSize t = taille(enseignes[s - 1]);
    image(enseignes[s - 1], imageEnseigne(s, t.width(), t.height()));
  }
  // The logo and the icon are square and take only the catalogue width.
  image("Image_Logo_Internet", logoInternet(taille("Image_Logo_Internet").width()));
  image("LogoKorval", dessineLogo(taille("LogoKorval").width(), taille("LogoKorval").height()));
  image("korval", icone(taille("korval").width()));
  image("intro", dessineIntro(taille("intro").width(), taille("intro").height()));
  image("splash", dessineSplash(taille("splash").width(), taille("splash").height()));
  return d;
}

}  // namespace korval::gen
