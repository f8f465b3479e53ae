// The error box: the message, with the program's title as caption.
#include "boiteerreur.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace korval {
namespace {

TEST(BoiteErreur, MontreLeMessageSousLeTitreDuProgramme) {
  definisTitreProgramme("KORVAL 2");
  QString titre, texte;
  QTimer::singleShot(0, [&] {
    auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(boite, nullptr);
    titre = boite->windowTitle();
    texte = boite->text();
    boite->accept();
  });
  afficheErreur("'abc' n'est pas un nombre décimal valide");
  EXPECT_EQ(titre, "KORVAL 2");
  EXPECT_EQ(texte, "'abc' n'est pas un nombre décimal valide");
  EXPECT_EQ(titreProgramme(), "KORVAL 2");
}

}  // namespace
}  // namespace korval
