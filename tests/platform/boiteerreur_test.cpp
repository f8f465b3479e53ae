// The error box: the message, with the program's title as caption.
#include "boiteerreur.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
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

// A message that quotes a server's answer or a file name is shown as written:
// markup in it is text, not formatting.
TEST(BoiteErreur, UnMessageAvecDesBalisesSAfficheTelQuel) {
  const QString message =
      "Échec de la requête http://127.0.0.1/version.txt : HTTP/1.1 500 <h1>gros</h1><u>x</u>";
  Qt::TextFormat format = Qt::AutoText;
  QString affiche;
  QTimer::singleShot(0, [&] {
    auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(boite, nullptr);
    format = boite->textFormat();
    for (QLabel* l : boite->findChildren<QLabel*>())
      if (l->text() == message) affiche = l->text(), format = l->textFormat();
    boite->accept();
  });
  afficheErreur(message);
  EXPECT_EQ(format, Qt::PlainText);
  EXPECT_EQ(affiche, message);
}

}  // namespace
}  // namespace korval
