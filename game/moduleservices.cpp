// The entries of the services module (chargeservices.h): the connection state
// and the card sound, on Qt Network and Qt Multimedia.
#include <QString>

#include "connexion.h"
#include "son.h"

extern "C" {

Q_DECL_EXPORT bool korval_connexioninternet() { return korval::connexionInternet(); }

// One sound at a time, as the game asks: a new one replaces one still playing.
// The player lives as long as the program (it is not destroyed after the
// application object).
Q_DECL_EXPORT void korval_jouesonfichier(const QString& fichier) {
  static korval::Son* const son = new korval::Son;
  son->joue(fichier);
}
}
