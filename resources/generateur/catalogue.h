// The pictures of the game's windows and the side files beside the program:
// name, file, size and role of each. The generator draws every entry under
// these names and sizes; the game loads the pictures from its compiled-in
// resources (images_jeu.h) and the side files from its own folder.
#pragma once

#include <QRect>
#include <array>
#include <string_view>

namespace korval::images {

// How a picture is drawn and stored.
enum class Genre : unsigned char {
  Opaque,       // plain picture, every pixel opaque (PNG, RGB)
  Sprite,       // drawn with the OR copy mode over its mask; black where the table shows
  Masque,       // drawn with the AND copy mode; white where the table shows, black under the sprite
  Transparent,  // PNG with an alpha channel; its ground is white and fully transparent
  Jpeg,         // a JPEG picture, kept as its file bytes
};

struct Fiche {
  std::string_view nom;      // the name of the picture in the window that shows it
  std::string_view fichier;  // the file the generator writes and the resources hold
  int largeur;
  int hauteur;
  Genre genre;
};

inline constexpr std::array<Fiche, 30> catalogue{{
    {"fond", "fond.png", 1380, 854, Genre::Opaque},
    {"Tableres", "Tableres.png", 1380, 688, Genre::Opaque},
    {"CAR8B", "CAR8B.png", 848, 664, Genre::Opaque},
    {"ImageCiel", "ImageCiel.png", 441, 451, Genre::Opaque},
    {"Image1", "Image1.png", 537, 153, Genre::Transparent},
    {"ImageResPasse", "ImageResPasse.png", 120, 50, Genre::Sprite},
    {"ImagePasseMask", "ImagePasseMask.png", 120, 50, Genre::Masque},
    {"ImageResPrends", "ImageResPrends.png", 130, 50, Genre::Sprite},
    {"ImageprendsMask", "ImageprendsMask.png", 130, 50, Genre::Masque},
    {"ImageResBelote", "ImageResBelote.png", 121, 50, Genre::Sprite},
    {"ImageBeloteMask", "ImageBeloteMask.png", 121, 50, Genre::Masque},
    {"ImageresRebelote", "ImageresRebelote.png", 170, 50, Genre::Sprite},
    {"ImageReBeloteMask", "ImageReBeloteMask.png", 170, 50, Genre::Masque},
    {"FlecheBas", "FlecheBas.png", 67, 69, Genre::Sprite},
    {"FlechebasMask", "FlechebasMask.png", 67, 69, Genre::Masque},
    {"FlecheDroite", "FlecheDroite.png", 67, 65, Genre::Sprite},
    {"FlecheDroiteMask", "FlecheDroiteMask.png", 67, 65, Genre::Masque},
    {"flecheHaut", "flecheHaut.png", 67, 69, Genre::Sprite},
    {"FlecheHautMask", "FlecheHautMask.png", 67, 69, Genre::Masque},
    {"Flechegauche", "Flechegauche.png", 67, 65, Genre::Sprite},
    {"flecheGaucheMask", "flecheGaucheMask.png", 67, 65, Genre::Masque},
    {"Coeur", "Coeur.png", 36, 31, Genre::Transparent},
    {"Carreau", "Carreau.png", 36, 35, Genre::Transparent},
    {"Pique", "Pique.png", 36, 37, Genre::Transparent},
    {"Trefle", "Trefle.png", 35, 39, Genre::Transparent},
    {"Image_Logo_Internet", "Image_Logo_Internet.png", 30, 30, Genre::Transparent},
    {"LogoKorval", "LogoKorval.jpg", 200, 53, Genre::Jpeg},
    {"korval", "korval.png", 64, 64, Genre::Transparent},
    {"intro", "intro.gif", 640, 440, Genre::Opaque},
    {"splash", "splash.jpg", 760, 480, Genre::Jpeg},
}};

// Each sprite with its mask; the pair has one size.
struct Paire {
  std::string_view sprite;
  std::string_view masque;
};

inline constexpr std::array<Paire, 8> paires{{
    {"ImageResPasse", "ImagePasseMask"},
    {"ImageResPrends", "ImageprendsMask"},
    {"ImageResBelote", "ImageBeloteMask"},
    {"ImageresRebelote", "ImageReBeloteMask"},
    {"FlecheBas", "FlechebasMask"},
    {"FlecheDroite", "FlecheDroiteMask"},
    {"flecheHaut", "FlecheHautMask"},
    {"Flechegauche", "flecheGaucheMask"},
}};

// The files that stand beside the program rather than in its resources.
inline constexpr std::array<std::string_view, 3> fichiersAnnexes{"Carte.wav", "intro.gif",
                                                                 "splash.jpg"};

inline constexpr bool estAnnexe(std::string_view fichier) {
  for (auto f : fichiersAnnexes)
    if (f == fichier) return true;
  return false;
}

inline constexpr const Fiche* fiche(std::string_view nom) {
  for (const auto& f : catalogue)
    if (f.nom == nom) return &f;
  return nullptr;
}

// Card sheet: 8 columns by 4 rows of 106 x 166 cells.
inline constexpr int largeurCarte = 106;
inline constexpr int hauteurCarte = 166;

// The cell of card c (1..32) in the card sheet: column (c - 1) div 4, row (c - 1) mod 4.
inline constexpr QRect celluleCarte(int c) {
  return QRect(largeurCarte * ((c - 1) / 4), hauteurCarte * ((c - 1) % 4), largeurCarte,
               hauteurCarte);
}

}  // namespace korval::images
