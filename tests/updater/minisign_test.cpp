// Signature check of a downloaded file: minisign's formats, as the minisign program
// writes them and as every part of them can be damaged.
#include "minisign.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>

#include "outils.h"

namespace korval {
namespace {

using test::Editeur;

class Minisign : public ::testing::Test {
 protected:
  // Checks `contenu` written to a file against `signature` and `cle`; returns the
  // failure's message, empty when the check passes.
  std::string verifie(const QByteArray& contenu, const QByteArray& signature, const QString& cle) {
    const QString f = dossier_.filePath("maj.bin");
    test::ecrisFichier(f, contenu);
    try {
      minisign::verifie(f.toStdString(), minisign::lisSignature(signature.toStdString()),
                        minisign::lisClePublique(cle.toStdString()));
      return {};
    } catch (const minisign::Erreur& e) {
      return e.what();
    }
  }
  QTemporaryDir dossier_;
};

TEST_F(Minisign, LesSignaturesDuProgrammeMinisignSontAcceptees) {
  const auto cle = test::creeCle(dossier_.path(), "editeur");
  const QString f = dossier_.filePath("maj.bin");
  for (bool ancien : {false, true}) {
    test::ecrisFichier(f, QByteArray(100000, 'k') + "fin");
    test::signe(cle, f, ancien);
    const auto sig = minisign::lisSignature(test::lisFichier(f + ".minisig").toStdString());
    EXPECT_EQ(sig.prehachee, !ancien);
    EXPECT_NO_THROW(minisign::verifie(f.toStdString(), sig,
                                      minisign::lisClePublique(cle.publique.toStdString())))
        << (ancien ? "legacy" : "hashed");
  }
}

TEST_F(Minisign, ChaqueAlterationEstRefuseeAvecSaRaison) {
  const Editeur editeur(0x11), memeId(0x11), autreId(0x22);
  const QByteArray fichier = "#!/bin/sh\necho mise a jour\n";
  QByteArray modifie = fichier;
  modifie[5] = modifie[5] ^ 0x01;
  const QByteArray sig = editeur.signe(fichier);
  QByteArray commentaireChange = sig;
  commentaireChange.replace("timestamp:0", "timestamp:9");
  struct Cas {
    const char* quoi;
    QByteArray contenu, signature;
    QString cle;
    const char* raison;  // empty: passes
  } cas[] = {
      {"hashed signature", fichier, sig, editeur.clePublique(), ""},
      {"legacy signature", fichier, editeur.signe(fichier, false), editeur.clePublique(), ""},
      {"empty file", {}, editeur.signe({}), editeur.clePublique(), ""},
      {"one flipped bit", modifie, sig, editeur.clePublique(), "signature invalide"},
      {"legacy, flipped bit", modifie, editeur.signe(fichier, false), editeur.clePublique(),
       "signature invalide"},
      {"file cut short", fichier.left(10), sig, editeur.clePublique(), "signature invalide"},
      {"other key, same id", fichier, memeId.signe(fichier), editeur.clePublique(),
       "signature invalide"},
      {"other key", fichier, autreId.signe(fichier), editeur.clePublique(), "autre clé"},
      {"trusted comment changed", fichier, commentaireChange, editeur.clePublique(),
       "signature globale invalide"},
  };
  for (const auto& c : cas) {
    const std::string m = verifie(c.contenu, c.signature, c.cle);
    if (*c.raison == '\0') {
      EXPECT_EQ(m, "") << c.quoi;
    } else {
      EXPECT_NE(m.find(c.raison), std::string::npos) << c.quoi << ": " << m;
    }
  }
}

TEST_F(Minisign, UneCleMalFormeeEstRefusee) {
  const Editeur editeur(0x33);
  const QByteArray brute = QByteArray::fromBase64(editeur.clePublique().toLatin1());
  QByteArray autreAlgo = brute;
  autreAlgo[1] = 'x';
  for (const QString& cle :
       {QString(), QString("pas du base64 !"), QString::fromLatin1(brute.left(41).toBase64()),
        QString::fromLatin1((brute + "x").toBase64()), QString::fromLatin1(autreAlgo.toBase64()),
        editeur.clePublique().left(40)}) {
    EXPECT_THROW(minisign::lisClePublique(cle.toStdString()), minisign::Erreur)
        << cle.toStdString();
  }
  EXPECT_NO_THROW(minisign::lisClePublique(" " + editeur.clePublique().toStdString() + "\r\n"));
}

TEST_F(Minisign, UneCleQuiContientDeuxBarresSeLitEntiere) {
  const Editeur editeur(0xFF);  // its id encodes as "////..."
  ASSERT_NE(editeur.clePublique().indexOf("//"), -1);
  const auto cle = minisign::lisClePublique(editeur.clePublique().toStdString());
  EXPECT_EQ(minisign::texteId(cle.id), "FFFFFFFFFFFFFFFF");
}

TEST_F(Minisign, UnFichierDeSignatureMalFormeEstRefuse) {
  const Editeur editeur(0x44);
  const QByteArray bonne = editeur.signe("x");
  const QList<QByteArray> l = bonne.split('\n');
  QByteArray autreAlgo = QByteArray::fromBase64(l[1]);
  autreAlgo[1] = 'z';
  const auto compose = [&](QByteArray a, QByteArray b, QByteArray c, QByteArray d) {
    return a + "\n" + b + "\n" + c + "\n" + d + "\n";
  };
  for (const QByteArray& sig : {
           QByteArray(),
           compose(l[0], l[1], l[2], ""),
           QByteArray(l[0] + "\n" + l[1] + "\n" + l[2] + "\n"),
           compose("commentaire: x", l[1], l[2], l[3]),
           compose(l[0], l[1], "trusted: x", l[3]),
           compose(l[0], "@@@", l[2], l[3]),
           compose(l[0], l[1].left(60), l[2], l[3]),
           compose(l[0], autreAlgo.toBase64(), l[2], l[3]),
           compose(l[0], l[1], l[2], l[3].left(20)),
       }) {
    EXPECT_THROW(minisign::lisSignature(sig.toStdString()), minisign::Erreur) << sig.toStdString();
  }
  QByteArray crlf = bonne;
  crlf.replace("\n", "\r\n");
  EXPECT_NO_THROW(minisign::lisSignature(crlf.toStdString()));
}

}  // namespace
}  // namespace korval
