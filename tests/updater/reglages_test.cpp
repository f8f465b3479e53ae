// The settings file: the value of a line, the lines of a file, version numbers and
// the installed version.
#include "reglages.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <clocale>

#include "outils.h"
#include "registre.h"

namespace korval {
namespace {

// LangLine cuts a line at its first "//" and keeps at most 255 characters, counted as characters
// and not as bytes: 254 "e" plus "éèà" is 257 characters and keeps 254 "e" and "é". With 256 "a"
// before the slashes, the result is 255 "a" either way.
TEST(LangLine, ValeurAvantLeCommentaireSurAuPlus255Caracteres) {
  const QString trois = QString(300, u'x');
  const QString barresApres256 = QString(256, u'a') + "//commentaire" + QString(40, u'b');
  struct Cas {
    const char* quoi;
    QString ligne, valeur;
  } cas[] = {
      {"word and comment", "mot//commentaire", "mot"},
      {"blank before the slashes stays", "mot //commentaire", "mot "},
      {"leading slashes give nothing", "//tout est commentaire", ""},
      {"only the first // counts", "a//b//c", "a"},
      {"no comment, blanks kept", "  deux  blancs  ", "  deux  blancs  "},
      {"a single slash is text", "chemin/vers/fichier", "chemin/vers/fichier"},
      {"300 characters", trois, QString(255, u'x')},
      {"// after the 256th character", barresApres256, QString(255, u'a')},
      {"accents count as characters", QString(254, u'e') + "éèà", QString(254, u'e') + "é"},
      {"empty line", "", ""},
  };
  // Each case becomes one line, so index i of the list is case i.
  QStringList lignes;
  for (const auto& c : cas) lignes << c.ligne;
  for (int i = 0; i < lignes.size(); ++i)
    EXPECT_EQ(LangLine(lignes, i), cas[i].valeur) << cas[i].quoi;
}

// With 23 lines, only indices 0 to 22 exist. Each of 23, 24, 255 and -1 must throw an
// ErreurReglages whose message contains "ligne n".
TEST(LangLine, UneLigneAbsenteEstUneErreurQuiLaNomme) {
  const QStringList lignes(23, "x");
  EXPECT_EQ(LangLine(lignes, 22), "x");
  for (int n : {23, 24, 255, -1}) {
    try {
      LangLine(lignes, n);
      // Reached only when no exception was thrown.
      ADD_FAILURE() << n;
    } catch (const ErreurReglages& e) {
      EXPECT_NE(std::string(e.what()).find("ligne " + std::to_string(n)), std::string::npos)
          << e.what();
    }
  }
}

// Lines may end in \n, \r\n or a lone \r. A final line ending adds no empty line, so an empty file
// gives no lines and "\n" gives one empty line. Trailing blanks and the UTF-8 byte order mark's
// removal are both checked.
TEST(ChargeLignes, FinsDeLigneEtMarqueDOrdre) {
  QTemporaryDir dossier;
  struct Cas {
    QByteArray octets;
    QStringList lignes;
  } cas[] = {
      {"a\nb\n", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb", {"a", "b"}},
      {"a\n\nb \n", {"a", "", "b "}},
      {"\xEF\xBB\xBFTrèfle\n", {"Trèfle"}},
      {"", {}},
      {"\n", {""}},
  };
  const QString f = dossier.filePath("Lang.qrv");
  for (const auto& c : cas) {
    test::ecrisFichier(f, c.octets);
    EXPECT_EQ(chargeLignes(f), c.lignes) << c.octets.toStdString();
  }
  // A file that cannot be opened throws, and the message names its path.
  try {
    chargeLignes(dossier.filePath("absent/Lang.qrv"));
    ADD_FAILURE();
  } catch (const ErreurReglages& e) {
    EXPECT_NE(std::string(e.what()).find("absent/Lang.qrv"), std::string::npos) << e.what();
  }
}

TEST(VersionValue, NombresDecimauxAvecLePointQuelleQueSoitLaLangue) {
  // If the French locale is installed, the C library would read "," as the decimal point;
  // VersionValue must still accept only "." and refuse "2,41". If the locale is missing, "C" stays
  // in force.
  std::setlocale(LC_ALL, "fr_FR.UTF-8");  // where installed: "," would be the separator
  struct Cas {
    const char* texte;
    double valeur;
  } bons[] = {{"2.41", 2.41}, {"2.5", 2.5},   {" 2.41 ", 2.41}, {"2.5\n", 2.5},
              {"3", 3.0},     {"0.99", 0.99}, {"+1.5", 1.5},    {"-1", -1.0}};
  for (const auto& c : bons) EXPECT_DOUBLE_EQ(VersionValue(c.texte), c.valeur) << c.texte;
  // Surrounding blanks and a single sign pass; empty text, trailing junk, inner blanks, nan, inf
  // and hexadecimal floats are refused.
  for (const char* mauvais :
       {"", "   ", "abc", "2,41", "2.4x", "<htm", "nan", "inf", "2 41", "+-1", "0x1p3"}) {
    EXPECT_THROW(VersionValue(mauvais), ErreurReglages) << '"' << mauvais << '"';
  }
  // Restores "C" for later tests in the same process.
  std::setlocale(LC_ALL, "C");
}

// Embedded NULs and the newline appear as \xNN in the message, so the quoted text is not cut at
// the first NUL.
TEST(VersionValue, LeMessageMontreLeTexteEntier) {
  try {
    VersionValue(QString(4, QChar(u'\0')) + "\n");
    ADD_FAILURE();
  } catch (const ErreurReglages& e) {
    EXPECT_STREQ(e.what(), "'\\x00\\x00\\x00\\x00\\x0a' n'est pas un nombre décimal valide");
  }
}

// The size is read from index 25, after 25 lines of "x"; a list with no such line gives the 512
// MiB default (536870912 bytes).
TEST(TailleMaximale, LaLigne25EnOctetsSinon512Mio) {
  const QStringList base(25, "x");
  const std::int64_t defaut = std::int64_t{512} << 20;
  EXPECT_EQ(TailleMaximale(base.mid(0, 24)), defaut) << "no line 24";
  EXPECT_EQ(TailleMaximale(base), defaut) << "no line 25";
  const struct {
    QString ligne;
    std::int64_t taille;  // 0: refused
  } cas[] = {
      {"1000000 // taille", 1000000},
      {" 42 ", 42},
      {"", defaut},
      {"  // rien", defaut},
      {"5000000000", 5000000000},
      {"abc", 0},
      {"0", 0},
      {"-5", 0},
      {"+5", 0},
      {"1e9", 0},
      {"512 Mio", 0},
      {"99999999999999999999", 0},
  };
  // Each case is appended at index 25. A blank or comment-only line gives the default, values
  // above 32 bits are kept, and zero, any sign, exponents, units and numbers beyond 64 bits throw.
  for (const auto& c : cas) {
    const QStringList lignes = base + QStringList{c.ligne};
    if (c.taille > 0) {
      EXPECT_EQ(TailleMaximale(lignes), c.taille) << c.ligne.toStdString();
    } else {
      EXPECT_THROW(TailleMaximale(lignes), ErreurReglages) << c.ligne.toStdString();
    }
  }
}

// With the config home pointed at a temporary folder, the key maps to the .ini file checked below.
// A missing value reads as "0.99", and reading creates that file empty.
TEST(ReadInstalledVersion, LaValeurVDeLaSectionSinon099EtLaCleCreee) {
  QTemporaryDir dossier;
  ::setenv("XDG_CONFIG_HOME", dossier.path().toUtf8().constData(), 1);
  const QString cle = "SOFTWARE\\VESPANE\\KORVAL 2";
  EXPECT_EQ(ReadInstalledVersion(cle, "Version"), "0.99");
  EXPECT_TRUE(QFile::exists(dossier.filePath("VESPANE/KORVAL 2.ini")))
      << "reading leaves the empty key behind";
  EXPECT_EQ(test::lisFichier(dossier.filePath("VESPANE/KORVAL 2.ini")), QByteArray());
  {
    // The value is written as "V" under the section named "Version", and the view ends before the
    // next read. Reading with "version" finds it, so the section name is matched without regard to
    // case.
    VueRegistre vue("SOFTWARE\\VESPANE\\KORVAL 2");
    vue.ecrisTexte("Version", "V", "2.41");
  }
  EXPECT_EQ(ReadInstalledVersion(cle, "version"), "2.41");
  EXPECT_EQ(ReadInstalledVersion(cle, "Autre"), "0.99");
}

}  // namespace
}  // namespace korval

namespace korval {
namespace {

TEST(LangQrvLivre, NommeLeJeuAvecSonCodeEtLaCleDeSaVersion) {
  const QStringList lignes = chargeLignes(KORVAL_LANG_QRV);
  ASSERT_EQ(lignes.size(), 26);
  EXPECT_EQ(LangLine(lignes, 20), KORVAL_LAUNCH_CODE);
  EXPECT_EQ(TailleMaximale(lignes), std::int64_t{512} << 20);
  EXPECT_TRUE(LangLine(lignes, 21).endsWith("/game/korval32"));
  EXPECT_EQ(LangLine(lignes, 22), "SOFTWARE\\VESPANE\\KORVAL 2");
  EXPECT_EQ(LangLine(lignes, 23), "Version");
  EXPECT_EQ(LangLine(lignes, 13), "KORVAL 2");
  EXPECT_TRUE(LangLine(lignes, 2).endsWith(' ')) << "\"Erreur : \" follows it directly";
  for (int n : {17, 18}) EXPECT_FALSE(LangLine(lignes, n).contains(' ')) << n;
}

}  // namespace
}  // namespace korval
