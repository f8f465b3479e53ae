// Signature check of a downloaded file: minisign's formats, as the minisign program
// writes them and as every part of them can be damaged; the hash computed piece by
// piece; the version that a trusted comment names.
#include "minisign.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>
#include <optional>

#include "outils.h"

namespace korval {
namespace {

using test::Editeur;

// Each test gets its own temporary directory, dossier_, which holds the signed file and any keys;
// QTemporaryDir removes it when the fixture is destroyed.
class Minisign : public ::testing::Test {
 protected:
  // Checks `contenu` written to a file against `signature` and `cle`; returns the
  // failure's message, empty when the check passes.
  std::string verifie(const QByteArray& contenu, const QByteArray& signature, const QString& cle) {
    // The content always goes to the same name, so each call overwrites the file that an earlier
    // call in the same test wrote.
    const QString f = dossier_.filePath("maj.bin");
    test::ecrisFichier(f, contenu);
    try {
      // Parsing the signature and the key is inside the try too, so a minisign::Erreur from a
      // malformed signature or key comes back as a message like a failed check does.
      minisign::verifie(f.toStdString(), minisign::lisSignature(signature.toStdString()),
                        minisign::lisClePublique(cle.toStdString()));
      // The empty string is the pass signal: callers compare the result with "" or look for a
      // reason inside it.
      return {};
    } catch (const minisign::Erreur& e) {
      return e.what();
    }
  }
  QTemporaryDir dossier_;
};

// The legacy form is read, but refused: checking it would need the whole file in memory.
TEST_F(Minisign, LesSignaturesDuProgrammeMinisignSontAccepteesSaufLAncienFormat) {
  const auto cle = test::creeCle(dossier_.path(), "editeur");
  const QString f = dossier_.filePath("maj.bin");
  // The same file is signed with the same key twice, first in the hashed form and then in the
  // legacy form (ancien == true).
  for (bool ancien : {false, true}) {
    // The file is rewritten each round: 100000 'k' bytes plus "fin", 100003 bytes in all.
    test::ecrisFichier(f, QByteArray(100000, 'k') + "fin");
    test::signe(cle, f, ancien);
    const auto sig = minisign::lisSignature(test::lisFichier(f + ".minisig").toStdString());
    // lisSignature accepts both forms, and prehachee tells them apart: it is true for the hashed
    // signature and false for the legacy one.
    EXPECT_EQ(sig.prehachee, !ancien);
    const auto verifie = [&] {
      minisign::verifie(f.toStdString(), sig, minisign::lisClePublique(cle.publique.toStdString()));
    };
    // The refusal must come from verifie, because lisSignature has already read the legacy
    // signature without throwing.
    if (ancien) {
      EXPECT_THROW(verifie(), minisign::Erreur) << "legacy";
    } else {
      EXPECT_NO_THROW(verifie()) << "hashed";
    }
  }
}

TEST_F(Minisign, LEmpreinteSeCalculeMorceauParMorceau) {
  const Editeur editeur(0x66);
  const QByteArray fichier = QByteArray(200000, 'm') + "fin";
  const auto sig = minisign::lisSignature(editeur.signe(fichier).toStdString());
  const auto cle = minisign::lisClePublique(editeur.clePublique().toStdString());
  // The hash must not depend on how the input is split. Sizes 1, 7 and 16384 leave a short last
  // piece: 200003 = 7 × 28571 + 6 and 200003 = 16384 × 12 + 3395. The size 200003 feeds the whole
  // file in one piece.
  for (int taille : {1, 7, 16384, 200003}) {
    minisign::Hachage h;
    for (int i = 0; i < fichier.size(); i += taille) {
      // On the last round, mid() returns whatever is left when fewer than taille bytes remain, so
      // the pieces cover exactly fichier.size() bytes.
      const QByteArray morceau = fichier.mid(i, taille);
      h.ajoute(std::string_view(morceau.constData(), morceau.size()));
    }
    // This overload of verifie takes the finished digest instead of a path.
    EXPECT_NO_THROW(minisign::verifie(h.finale(), sig, cle)) << "pieces of " << taille;
  }
  // A digest of the first 200002 bytes must not match the signature made over all 200003.
  minisign::Hachage incomplet;
  incomplet.ajoute(std::string_view(fichier.constData(), fichier.size() - 1));
  EXPECT_THROW(minisign::verifie(incomplet.finale(), sig, cle), minisign::Erreur);
}

// versionSignee looks for a token named exactly "version:" among blank- or tab-separated tokens,
// and the match is case sensitive. Several tokens with the same value count as one, and a comment
// with no such token gives nullopt.
TEST(VersionSignee, LeJetonVersionDuCommentaireDeConfiance) {
  const struct {
    const char* commentaire;
    std::optional<std::string> version;
  } cas[] = {
      {"version:2.50 file:korval-2-maj.bin", "2.50"},
      {"timestamp:1700000000\tfile:maj.bin\tversion:2.5\thashed", "2.5"},
      {"file:maj.bin  version:2.41", "2.41"},
      {"version:2.50 file:maj.bin version:2.50", "2.50"},  // the same one again
      {"timestamp:1700000000\tfile:maj.bin\thashed", std::nullopt},
      {"", std::nullopt},
      {"version: 2.50", std::nullopt},  // an empty token
      {"nouvelleversion:2.50", std::nullopt},
      {"Version:2.50", std::nullopt},
      {"version2.50", std::nullopt},
  };
  // "version: 2.50" gives nullopt: the token "version:" carries nothing, and "2.50" stands apart
  // as a token of its own.
  for (const auto& c : cas) {
    EXPECT_EQ(minisign::versionSignee(c.commentaire), c.version) << c.commentaire;
  }
  // Two different versions: which one was signed for is not known.
  const struct {
    const char* commentaire;
    const char* raison;
  } ambigus[] = {
      {"version:2.50 version:9.99",
       "la signature nomme deux versions, « 2.50 » et « 9.99 » : elle est ambiguë"},
      {"version:2.50\tversion:2.50\tversion:2.5",
       "la signature nomme deux versions, « 2.50 » et « 2.5 » : elle est ambiguë"},
      {"version: version:2.50",
       "la signature nomme deux versions, «  » et « 2.50 » : elle est ambiguë"},
      {"version:2.50 version:\xff\x01",
       "la signature nomme deux versions, « 2.50 » et « \\xff\\x01 » : elle est ambiguë"},
  };
  for (const auto& a : ambigus) {
    // versionSignee must throw here. ADD_FAILURE records a non-fatal failure if it returns, so the
    // remaining cases still run.
    try {
      minisign::versionSignee(a.commentaire);
      ADD_FAILURE() << a.commentaire << ": accepted";
    } catch (const minisign::Erreur& e) {
      EXPECT_STREQ(e.what(), a.raison);
    }
  }
}

TEST_F(Minisign, ChaqueAlterationEstRefuseeAvecSaRaison) {
  // memeId is built from the same value as editeur. The "other key, same id" case expects its
  // signature to fail with "signature invalide" rather than "autre clé".
  const Editeur editeur(0x11), memeId(0x11), autreId(0x22);
  const QByteArray fichier = "#!/bin/sh\necho mise a jour\n";
  QByteArray modifie = fichier;
  // Byte 5 of "#!/bin/sh" is 'n' (0x6E); flipping its low bit gives 'o' (0x6F), so the path
  // becomes "#!/bio/sh".
  modifie[5] = modifie[5] ^ 0x01;
  const QByteArray sig = editeur.signe(fichier);
  QByteArray commentaireChange = sig;
  // Only the trusted comment changes, and the global signature covers it. The expected reason
  // "signature globale invalide" shows that the file's own signature still matches.
  commentaireChange.replace("timestamp:0", "timestamp:9");
  struct Cas {
    const char* quoi;
    QByteArray contenu, signature;
    QString cle;
    const char* raison;  // empty: passes
  } cas[] = {
      {"hashed signature", fichier, sig, editeur.clePublique(), ""},
      {"legacy signature", fichier, editeur.signe(fichier, false), editeur.clePublique(),
       "ancien format"},
      {"empty file", {}, editeur.signe({}), editeur.clePublique(), ""},
      {"one flipped bit", modifie, sig, editeur.clePublique(), "signature invalide"},
      {"legacy, flipped bit", modifie, editeur.signe(fichier, false), editeur.clePublique(),
       "ancien format"},
      {"file cut short", fichier.left(10), sig, editeur.clePublique(), "signature invalide"},
      {"other key, same id", fichier, memeId.signe(fichier), editeur.clePublique(),
       "signature invalide"},
      {"other key", fichier, autreId.signe(fichier), editeur.clePublique(), "autre clé"},
      {"trusted comment changed", fichier, commentaireChange, editeur.clePublique(),
       "signature globale invalide"},
  };
  // A legacy signature gives "ancien format" even over a modified file, so the form is refused
  // before any content is compared. An empty file signs and checks like any other.
  for (const auto& c : cas) {
    const std::string m = verifie(c.contenu, c.signature, c.cle);
    // An empty raison means the case must pass. Otherwise raison is looked for as a substring,
    // because the messages carry more detail after it.
    if (*c.raison == '\0') {
      EXPECT_EQ(m, "") << c.quoi;
    } else {
      EXPECT_NE(m.find(c.raison), std::string::npos) << c.quoi << ": " << m;
    }
  }
}

TEST_F(Minisign, UneCleMalFormeeEstRefusee) {
  const Editeur editeur(0x33);
  // minisign's raw public key starts with a two-byte algorithm marker, so changing byte 1 below
  // makes it name an unknown algorithm.
  const QByteArray brute = QByteArray::fromBase64(editeur.clePublique().toLatin1());
  QByteArray autreAlgo = brute;
  autreAlgo[1] = 'x';
  // Every one of these is refused: an empty key, text that is not base64, a raw key one byte
  // shorter than brute, one a byte longer, one with another algorithm marker, and the base64 text
  // cut to 40 characters.
  for (const QString& cle :
       {QString(), QString("pas du base64 !"), QString::fromLatin1(brute.left(41).toBase64()),
        QString::fromLatin1((brute + "x").toBase64()), QString::fromLatin1(autreAlgo.toBase64()),
        editeur.clePublique().left(40)}) {
    EXPECT_THROW(minisign::lisClePublique(cle.toStdString()), minisign::Erreur)
        << cle.toStdString();
  }
  // Blanks and a CRLF around the key are tolerated.
  EXPECT_NO_THROW(minisign::lisClePublique(" " + editeur.clePublique().toStdString() + "\r\n"));
}

// With 0xFF bytes in the id, base64 produces runs of '/'. The reader must not cut the key at the
// first "//", and the id comes back as 16 'F' hex digits.
TEST_F(Minisign, UneCleQuiContientDeuxBarresSeLitEntiere) {
  const Editeur editeur(0xFF);  // its id encodes as "////..."
  ASSERT_NE(editeur.clePublique().indexOf("//"), -1);
  const auto cle = minisign::lisClePublique(editeur.clePublique().toStdString());
  EXPECT_EQ(minisign::texteId(cle.id), "FFFFFFFFFFFFFFFF");
}

TEST_F(Minisign, UnFichierDeSignatureMalFormeEstRefuse) {
  const Editeur editeur(0x44);
  const QByteArray bonne = editeur.signe("x");
  // The signature file has four lines in minisign's layout: the untrusted comment, the base64
  // signature, the trusted comment and the global signature.
  const QList<QByteArray> l = bonne.split('\n');
  QByteArray autreAlgo = QByteArray::fromBase64(l[1]);
  autreAlgo[1] = 'z';
  const auto compose = [&](QByteArray a, QByteArray b, QByteArray c, QByteArray d) {
    return a + "\n" + b + "\n" + c + "\n" + d + "\n";
  };
  // Each of these is refused: empty text, an empty global signature, a missing fourth line, a
  // first or third line with another prefix, a signature that is not base64, one cut to 60
  // characters, one naming another algorithm, and a global signature cut to 20 characters.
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
  // The same file with CRLF line ends is accepted.
  QByteArray crlf = bonne;
  crlf.replace("\n", "\r\n");
  EXPECT_NO_THROW(minisign::lisSignature(crlf.toStdString()));
}

}  // namespace
}  // namespace korval
