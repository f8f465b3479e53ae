// Gives the first output of an X server one more mode, as the display tests
// do, for bench/jeu_x11.sh's full-screen start:
//   ajoutemode <display> <width> <height>
// The mode lives as long as the X server (the program holds nothing).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "xrandr_aides.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: ajoutemode <display> <width> <height>\n");
    return 2;
  }
  const unsigned largeur = static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10));
  const unsigned hauteur = static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10));
  korval::test::ClientX client(argv[1]);
  if (!client.ouvert()) {
    std::fprintf(stderr, "ajoutemode: cannot open display %s\n", argv[1]);
    return 1;
  }
  const std::string nom = std::to_string(largeur) + "x" + std::to_string(hauteur);
  if (largeur == 0 || hauteur == 0 || !client.ajouteMode(nom, largeur, hauteur)) {
    std::fprintf(stderr, "ajoutemode: the mode %s was not added\n", nom.c_str());
    return 1;
  }
  return 0;
}
