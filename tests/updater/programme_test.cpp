// The real updater program, run in an X server of its own against a real HTTP server:
// every outcome of the check with its log lines in order, what was started or not,
// the error box, the close 3 s after a launch, and the failures at start-up.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QThread>
#include <algorithm>

#include "scene.h"

namespace korval::test {
namespace {

enum class Reponse { Aucune, Oui, NonPlusTard, Fermee };
enum class Suite {
  Lancement,            // the launch program starts, the window closes 3 s later
  LancementImpossible,  // the launch program cannot start; the window closes all the same
  Installation,         // the setup program starts; the window stays open
  Rien,                 // nothing starts; the window stays open
};

struct Cas {
  const char* nom;
  std::function<void(Scene&)> prepare;
  Reponse reponse;
  QStringList journal;  // "{adresse}" stands for the server; a final "…" matches a prefix
  Suite suite;
  QString erreur;  // part of the error box's message; empty when no box
  std::function<void(Scene&)> verifie = {};
};

const QStringList kAvantQuestion = {"ligne 1", "installée : 0.99", "publiée : 2.50", "ligne 8"};
const QStringList kTelechargement = kAvantQuestion + QStringList{"ligne 10", "ligne 11"};
const QStringList kArgumentsLancement = {"CODE-TEST", "deux mots"};

void rienDemande(Scene& s) { EXPECT_EQ(s.serveur().requetes(), QStringList()); }

void refusee(Scene& s) {
  EXPECT_FALSE(QFile::exists(s.courant + "/maj.bin")) << "a refused file is not left in place";
}

const Cas kCas[] = {
    {"RequeteEchouee",
     [](Scene&) {},
     Reponse::Aucune,
     {"ligne 1",
      "ligne 2 Erreur : Échec de la requête http://{adresse}/version.txt : HTTP/1.1 404 Not Found",
      "ligne 3"},
     Suite::Lancement,
     "",
     [](Scene& s) { EXPECT_EQ(s.serveur().requetes(), QStringList{"/version.txt\tMSIE 8.0"}); }},
    {"ServeurInjoignable",
     [](Scene& s) { s.lang[18] = "127.0.0.1:1/version.txt"; },
     Reponse::Aucune,
     {"ligne 1", "ligne 2 Erreur : Échec de la requête http://127.0.0.1:1/version.txt : …",
      "ligne 3"},
     Suite::Lancement,
     ""},
    {"LanceurIntrouvable",
     [](Scene& s) { s.lang[21] = s.prog + "/absent.sh"; },
     Reponse::Aucune,
     {"ligne 1", "ligne 2 Erreur : …", "ligne 3"},
     Suite::LancementImpossible,
     "",
     [](Scene& s) { EXPECT_TRUE(s.erreurs().contains(s.prog + "/absent.sh")); }},
    {"PublieeNonNumerique",
     [](Scene& s) { s.publie("version.txt", "<html>erreur</html>"); },
     Reponse::Aucune,
     {"ligne 1", "installée : 0.99", "publiée : <htm"},
     Suite::Rien,
     "'<htm' n'est pas un nombre décimal valide"},
    {"PublieeVide",
     [](Scene& s) { s.publie("version.txt", ""); },
     Reponse::Aucune,
     {"ligne 1", "installée : 0.99", "publiée : "},
     Suite::Rien,
     "'' n'est pas un nombre décimal valide"},
    {"InstalleeNonNumerique",
     [](Scene& s) {
       s.publie("version.txt", "2.41");
       s.versionInstallee("deux");
     },
     Reponse::Aucune,
     {"ligne 1", "installée : deux", "publiée : 2.41"},
     Suite::Rien,
     "'deux' n'est pas un nombre décimal valide"},
    {"VersionsEgales",
     [](Scene& s) {
       s.publie("version.txt", "2.41");
       s.versionInstallee("2.41");
     },
     Reponse::Aucune,
     {"ligne 1", "installée : 2.41", "publiée : 2.41", "ligne 6"},
     Suite::Lancement,
     ""},
    {"CinqCaracteresLusCommeQuatre",
     [](Scene& s) {
       s.publie("version.txt", "2.415");
       s.versionInstallee("2.41");
     },
     Reponse::Aucune,
     {"ligne 1", "installée : 2.41", "publiée : 2.41", "ligne 6"},
     Suite::Lancement,
     ""},
    {"InstalleePlusRecente",
     [](Scene& s) {
       s.publie("version.txt", "2.4");
       s.versionInstallee("2.41");
     },
     Reponse::Aucune,
     {"ligne 1", "installée : 2.41", "publiée : 2.4", "ligne 7"},
     Suite::Lancement,
     ""},
    {"NonPlusTard",
     [](Scene& s) { s.publie("version.txt", "2.5"); },
     Reponse::NonPlusTard,
     {"ligne 1", "installée : 0.99", "publiée : 2.5", "ligne 8", "reportée:0.99"},
     Suite::Lancement,
     "",
     [](Scene& s) {
       EXPECT_TRUE(QFile::exists(s.config + "/VESPANE/KORVAL 2.ini")) << "the key was created";
     }},
    {"OuiInstallation",
     [](Scene& s) {
       s.publie("version.txt", "2.50");
       s.publieMiseAJourSignee();
     },
     Reponse::Oui, kTelechargement, Suite::Installation, "",
     [](Scene& s) {
       EXPECT_EQ(lisFichier(s.courant + "/maj.bin"), Depot::kMiseAJour);
       EXPECT_EQ(s.serveur().requetes(),
                 QStringList({"/version.txt\tMSIE 8.0", "/maj.bin\tMSIE 8.0",
                              "/maj.bin.minisig\tMSIE 8.0"}));
     }},
    {"CleQuiContientDeuxBarres",
     [](Scene& s) {
       const Editeur editeur(0xFF);
       s.publie("version.txt", "2.50");
       s.publie("maj.bin", Depot::kMiseAJour);
       s.publie("maj.bin.minisig", editeur.signe(Depot::kMiseAJour));
       s.lang << editeur.clePublique() + " // la clé contient //";
     },
     Reponse::Oui, kTelechargement, Suite::Installation, ""},
    {"OuiTelechargementEchoue",
     [](Scene& s) {
       s.publie("version.txt", "2.50");
       s.publieMiseAJourSignee();
       s.lang[17] = s.serveur().adresse() + "/tronque/maj.bin";
     },
     Reponse::Oui, kTelechargement, Suite::Rien,
     "Échec du téléchargement de http://{adresse}/tronque/maj.bin : transfer closed", refusee},
    {"QuestionFermee",
     [](Scene& s) {
       s.publie("version.txt", "2.50");
       s.publieMiseAJourSignee();
     },
     Reponse::Fermee, kAvantQuestion, Suite::Rien, "",
     [](Scene& s) { EXPECT_EQ(s.serveur().requetes().size(), 1); }},
    {"FichierModifie",
     [](Scene& s) {
       s.publie("version.txt", "2.50");
       s.publieMiseAJourSignee();
       QByteArray modifie = Depot::kMiseAJour;
       modifie[20] = 'X';
       s.publie("maj.bin", modifie);
     },
     Reponse::Oui, kTelechargement + QStringList{"Mise à jour refusée : signature invalide : …"},
     Suite::Rien, "Mise à jour refusée : signature invalide", refusee},
    {"SigneeParUneAutreCle",
     [](Scene& s) {
       s.publie("version.txt", "2.50");
       s.publieMiseAJourSignee();
       s.publie("maj.bin.minisig", Editeur(0x55).signe(Depot::kMiseAJour));
     },
     Reponse::Oui, kTelechargement + QStringList{"Mise à jour refusée : signature faite avec …"},
     Suite::Rien, "autre clé", refusee},
    {"SignatureAbsente",
     [](Scene& s) {
       s.publie("version.txt", "2.50");
       s.publieMiseAJourSignee();
       QFile::remove(s.depot + "/maj.bin.minisig");
     },
     Reponse::Oui,
     kTelechargement + QStringList{"Mise à jour refusée : signature introuvable : Échec de la "
                                   "requête http://{adresse}/maj.bin.minisig : HTTP/1.1 404 "
                                   "Not Found"},
     Suite::Rien, "signature introuvable", refusee},
    {"CleAbsente",
     [](Scene& s) {
       s.publie("version.txt", "2.50");
       s.publieMiseAJourSignee();
       s.lang.removeLast();
     },
     Reponse::Oui, kTelechargement + QStringList{"Mise à jour refusée : aucune clé publique …"},
     Suite::Rien, "aucune clé publique de l'éditeur (ligne 24 de Lang.qrv)", refusee},
    {"LangAbsent",
     [](Scene& s) { s.ecrireLang = false; },
     Reponse::Aucune,
     {},
     Suite::Rien,
     "Impossible de lire {prog}/Lang.qrv",
     rienDemande},
    {"VingtTroisLignes",
     [](Scene& s) {
       s.publie("version.txt", "2.50");
       s.lang = s.lang.mid(0, 23);
     },
     Reponse::Aucune,
     {},
     Suite::Rien,
     "Lang.qrv : la ligne 23 manque (le fichier a 23 lignes)",
     [](Scene& s) {
       rienDemande(s);
       EXPECT_FALSE(QFile::exists(s.config + "/VESPANE")) << "failed before the key was opened";
     }},
    {"VingtDeuxLignes",  // the key's line is read first and named
     [](Scene& s) {
       s.publie("version.txt", "2.50");
       s.lang = s.lang.mid(0, 22);
     },
     Reponse::Aucune,
     {},
     Suite::Rien,
     "Lang.qrv : la ligne 22 manque (le fichier a 22 lignes)",
     rienDemande},
    {"ImageEndommagee",
     [](Scene& s) {
       s.publie("version.txt", "2.41");
       ecrisFichier(s.prog + "/Splash532x149.jpg", "\xFF\xD8\xFF\xE0 pas une image");
     },
     Reponse::Aucune,
     {},
     Suite::Rien,
     "{prog}/Splash532x149.jpg : image JPEG illisible",
     rienDemande},
};

class Programme : public ::testing::TestWithParam<Cas> {};

void PrintTo(const Cas& c, std::ostream* os) { *os << c.nom; }

QString remplace(QString t, Scene& s) {
  return t.replace("{adresse}", s.serveur().adresse()).replace("{prog}", s.prog);
}

// The log against the expected lines, with the markers resolved.
void compareJournal(Scene& s, const QStringList& attendu) {
  const QStringList lu = s.journal();
  ASSERT_EQ(lu.size(), attendu.size()) << lu.join(" | ").toStdString();
  for (int i = 0; i < lu.size(); ++i) {
    const QString a = remplace(attendu[i], s);
    if (a.endsWith(u'…')) {
      EXPECT_TRUE(lu[i].startsWith(a.chopped(1))) << lu[i].toStdString();
    } else {
      EXPECT_EQ(lu[i], a) << "line " << i;
    }
  }
}

TEST_P(Programme, Resultat) {
  const Cas& c = GetParam();
  Scene s;
  c.prepare(s);
  s.demarre();

  const QString question = "^Mise a jour \\?$";
  if (c.reponse != Reponse::Aucune) {
    ASSERT_TRUE(s.attends([&] { return !s.fenetres(question).isEmpty(); }, 30000))
        << "no question; log: " << s.journal().join(" | ").toStdString();
    const QString id = s.fenetres(question).value(0);
    ASSERT_TRUE(s.attends([&] { return s.nomFenetreActive() == "Mise a jour ?"; }, 15000))
        << "the question does not have the keyboard focus";
    switch (c.reponse) {
      case Reponse::Oui:
        s.touche("Return");  // "Oui" is the default button
        break;
      case Reponse::NonPlusTard:
        s.touche("Escape");  // answers nothing
        QThread::msleep(300);
        EXPECT_EQ(s.fenetres(question).size(), 1) << "Escape closed the question";
        s.touche("Tab");
        s.touche("Return");
        break;
      case Reponse::Fermee:
        s.fermeFenetre(id);
        break;
      case Reponse::Aucune:
        break;
    }
    ASSERT_TRUE(s.attends([&] { return s.fenetres(question).isEmpty(); }, 15000))
        << "the question stayed; log: " << s.journal().join(" | ").toStdString()
        << "; errors: " << s.erreurs().toStdString();
  }

  const qint64 debut = QDateTime::currentMSecsSinceEpoch();
  switch (c.suite) {
    case Suite::Lancement:
    case Suite::LancementImpossible: {
      ASSERT_TRUE(s.attends([&] { return s.journal().size() >= c.journal.size(); }, 30000));
      const qint64 journalComplet = QDateTime::currentMSecsSinceEpoch();
      ASSERT_TRUE(s.attends([&] { return !s.enCours(); }, 30000)) << "the window did not close";
      const qint64 depart =
          c.suite == Suite::Lancement ? s.heureDepart("lance.sh") : journalComplet;
      EXPECT_GE(s.heureFin() - depart, 2700) << "closed too early after the launch";
      EXPECT_LE(s.heureFin() - depart, 6000) << "closed too late after the launch";
      if (c.suite == Suite::Lancement) {
        EXPECT_EQ(s.arguments("lance.sh"), kArgumentsLancement);
      }
      break;
    }
    case Suite::Installation:
    case Suite::Rien: {
      if (!c.erreur.isEmpty()) {
        ASSERT_TRUE(s.attends([&] { return s.erreurs().contains(remplace(c.erreur, s)); }, 30000))
            << "errors: " << s.erreurs().toStdString();
      } else if (c.suite == Suite::Installation) {
        ASSERT_TRUE(s.attends([&] { return s.arguments("setup.sh").has_value(); }, 30000))
            << "log: " << s.journal().join(" | ").toStdString();
      }
      // Still open well after the 3 s a launch would have given it.
      s.attends([] { return false; }, 3500 - int(QDateTime::currentMSecsSinceEpoch() - debut));
      ASSERT_TRUE(s.enCours()) << "the window closed by itself";
      if (!c.erreur.isEmpty()) {
        const QStringList fenetres = s.fenetres();
        ASSERT_EQ(fenetres.size(), 2) << "the window and its error box";
        EXPECT_EQ(s.xdotool({"getwindowfocus"}), fenetres.back()) << "the box has the focus";
        EXPECT_EQ(s.xdotool({"getwindowname", fenetres.back()}),
                  c.journal.isEmpty() ? "Talvero" : "KORVAL Test")
            << "the box's caption is the program's title";
        s.touche("Return");
        ASSERT_TRUE(s.attends([&] { return s.fenetres().size() == 1; }, 15000))
            << "the error box stayed";
      }
      s.cliqueQuit();
      ASSERT_TRUE(s.attends([&] { return !s.enCours(); }, 15000)) << "Quit did not close it";
      EXPECT_EQ(s.arguments("lance.sh"), std::nullopt) << "no launch";
      if (c.suite == Suite::Installation) {
        EXPECT_EQ(s.arguments("setup.sh"),
                  QStringList({"-Update", "maj.bin", s.racine + "/destination", "KORVAL", "Test"}));
      } else {
        EXPECT_EQ(s.arguments("setup.sh"), std::nullopt) << "no setup";
      }
      break;
    }
  }
  compareJournal(s, c.journal);
  if (c.erreur.isEmpty() && c.suite != Suite::LancementImpossible) {
    EXPECT_EQ(s.erreurs().trimmed(), "") << "no error box";
  }
  if (c.verifie) c.verifie(s);
}

INSTANTIATE_TEST_SUITE_P(Issues, Programme, ::testing::ValuesIn(kCas),
                         [](const auto& info) { return std::string(info.param.nom); });

}  // namespace
}  // namespace korval::test
