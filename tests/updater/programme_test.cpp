// The real updater program, run in an X server of its own against a real HTTP server:
// every outcome of the check with its log lines in order, what was started or not,
// the error box, the close 3 s after a launch, and the failures at start-up; then a
// server or a network that stalls, floods, lies or replays an older release.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QThread>
#include <algorithm>
#include <cstdio>

#include "scene.h"

namespace korval::test {
namespace {

// Aucune means no question is expected. Oui presses Return, NonPlusTard goes through Escape, Tab
// and Return, and Fermee closes the question's window without answering.
enum class Reponse { Aucune, Oui, NonPlusTard, Fermee };
enum class Suite {
  Lancement,     // the launch program starts, the window closes 3 s later
  Installation,  // the setup program starts; the window stays open
  Rien,          // nothing starts; the window stays open
  Quit,          // "Quit" pressed once the log is complete: the program ends at once
  Sigterm,       // SIGTERM once the server has the signature request: the program ends
};

// One run of the program. prepare changes the Scene before the start; suite chooses how the run is
// driven to its end; journal and erreur are checked after that, and verifie runs last.
struct Cas {
  const char* nom;
  std::function<void(Scene&)> prepare;
  Reponse reponse;
  QStringList journal;  // "{adresse}" stands for the server; a final "…" matches a prefix
  Suite suite;
  QString erreur;  // part of the error box's message; empty when no box
  std::function<void(Scene&)> verifie = {};
  // When not 0: the outcome (launch, error box, end after "Quit") comes within this many
  // ms of the start, or of the answer to the question. A guard against a hang, at least
  // five times what the outcome takes on an idle machine, and below the program's own
  // delays (10 s to connect, 20 s of silence) that the case must not wait for.
  int limite = 0;
};

// These are the log lines up to the question for installed 0.99 and published 2.50.
// kTelechargement adds the two lines written after "Oui", and kInstallee adds the success line
// that follows.
const QStringList kAvantQuestion = {"ligne 1", "installée : 0.99", "publiée : 2.50", "ligne 8"};
const QStringList kTelechargement = kAvantQuestion + QStringList{"ligne 10", "ligne 11"};
const QStringList kInstallee =
    kTelechargement +
    QStringList{
        "Signature vérifiée (version 2.50) ; programme d'installation démarré : {prog}/setup.sh"};
// "deux mots" checks that an argument holding a space reaches lance.sh as one argument.
const QStringList kArgumentsLancement = {"CODE-TEST", "deux mots"};

// For cases that must fail before any request reaches the server.
void rienDemande(Scene& s) { EXPECT_EQ(s.serveur().requetes(), QStringList()); }

// The check is against the final name only; temporary names are checked elsewhere.
void refusee(Scene& s) {
  EXPECT_FALSE(QFile::exists(s.courant + "/maj.bin")) << "a refused file is not left in place";
}

// Publishes version 2.50 with the update signed under the given trusted comment, so hostile cases
// can vary only the comment.
void publieeSignee(Scene& s, const QString& commentaire = Depot::kCommentaire) {
  s.publie("version.txt", "2.50");
  s.publieMiseAJourSignee(commentaire);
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
     {"ligne 1", "ligne 2 Erreur : …", "ligne 3", "Impossible de lancer {prog}/absent.sh : …"},
     Suite::Rien,
     "Impossible de lancer {prog}/absent.sh : "},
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
       // Only four characters of the published version are read, so "2.415" is taken as "2.41". It
       // equals the installed version and gives the same lines as VersionsEgales.
       s.publie("version.txt", "2.415");
       s.versionInstallee("2.41");
     },
     Reponse::Aucune,
     {"ligne 1", "installée : 2.41", "publiée : 2.41", "ligne 6"},
     Suite::Lancement,
     ""},
    {"InstalleePlusRecente",
     [](Scene& s) {
       // A published 2.4 is below the installed 2.41, which gives "ligne 7" and then the launch.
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
       // Answering "Non, plus tard" logs "reportée:0.99" and creates this settings file under the
       // config directory.
       EXPECT_TRUE(QFile::exists(s.config + "/VESPANE/KORVAL 2.ini")) << "the key was created";
     }},
    {"OuiInstallation",
     [](Scene& s) {
       s.publie("version.txt", "2.50");
       s.publieMiseAJourSignee();
     },
     Reponse::Oui, kInstallee, Suite::Installation, "",
     [](Scene& s) {
       // After verification the download is kept under its final name, byte for byte the published
       // update.
       EXPECT_EQ(lisFichier(s.courant + "/maj.bin"), Depot::kMiseAJour);
       // The order is the version, then the file, then its signature, each logged with the same
       // "MSIE 8.0" suffix.
       EXPECT_EQ(s.serveur().requetes(),
                 QStringList({"/version.txt\tMSIE 8.0", "/maj.bin\tMSIE 8.0",
                              "/maj.bin.minisig\tMSIE 8.0"}));
     }},
    {"CleQuiContientDeuxBarres",
     [](Scene& s) {
       // Editeur 0xFF's key contains "//". Appended as the last Lang.qrv line with a trailing "//
       // …" remark, it must still be read whole.
       const Editeur editeur(0xFF);
       s.publie("version.txt", "2.50");
       s.publie("maj.bin", Depot::kMiseAJour);
       s.publie("maj.bin.minisig",
                editeur.signe(Depot::kMiseAJour, true, Depot::kCommentaire.toUtf8()));
       s.lang << editeur.clePublique() + " // la clé contient //";
     },
     Reponse::Oui, kInstallee, Suite::Installation, ""},
    {"OuiTelechargementEchoue",
     [](Scene& s) {
       s.publie("version.txt", "2.50");
       s.publieMiseAJourSignee();
       // lang[17] is the download URL. The /tronque/ path ends the transfer early, so the box
       // shows "transfer closed".
       s.lang[17] = s.serveur().adresse() + "/tronque/maj.bin";
     },
     Reponse::Oui, kTelechargement, Suite::Rien,
     "Échec du téléchargement de http://{adresse}/tronque/maj.bin : transfer closed", refusee},
    {"DestinationOccupeeParUnDossier",  // checked, but it cannot take its name
     [](Scene& s) {
       publieeSignee(s);
       // A non-empty directory takes the final name, so the verified file cannot be moved there.
       // Afterwards that directory must be the only entry left, with no temporary file beside it.
       QDir().mkpath(s.courant + "/maj.bin/plein");
     },
     Reponse::Oui,
     kTelechargement +
         QStringList{"Mise à jour non enregistrée : Impossible de remplacer maj.bin …"},
     Suite::Rien, "Mise à jour non enregistrée : Impossible de remplacer maj.bin",
     [](Scene& s) {
       EXPECT_EQ(QDir(s.courant).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"maj.bin"});
     }},
    {"QuestionFermee",
     [](Scene& s) {
       // Closing the question's window is not a yes: only the version request reaches the server.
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
       // One byte is changed after signing, so the published signature no longer matches the file.
       modifie[20] = 'X';
       s.publie("maj.bin", modifie);
     },
     Reponse::Oui, kTelechargement + QStringList{"Mise à jour refusée : signature invalide : …"},
     Suite::Rien, "Mise à jour refusée : signature invalide", refusee},
    {"SigneeParUneAutreCle",
     [](Scene& s) {
       s.publie("version.txt", "2.50");
       s.publieMiseAJourSignee();
       // The signature is replaced by one from another editor over the same bytes and comment;
       // only the key differs.
       s.publie("maj.bin.minisig",
                Editeur(0x55).signe(Depot::kMiseAJour, true, Depot::kCommentaire.toUtf8()));
     },
     Reponse::Oui, kTelechargement + QStringList{"Mise à jour refusée : signature faite avec …"},
     Suite::Rien, "autre clé", refusee},
    {"SignatureAbsente",
     [](Scene& s) {
       s.publie("version.txt", "2.50");
       s.publieMiseAJourSignee();
       // The signature file is removed from the depot, so its request gets a 404.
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
       // mid(0, 23) keeps indices 0 to 22, so index 23 is the first one missing, and the message
       // counts lines the same way.
       s.lang = s.lang.mid(0, 23);
     },
     Reponse::Aucune,
     {},
     Suite::Rien,
     "Lang.qrv : la ligne 23 manque (le fichier a 23 lignes)",
     [](Scene& s) {
       rienDemande(s);
       // No VESPANE directory is created, so the failure comes before the settings key is opened.
       EXPECT_FALSE(QFile::exists(s.config + "/VESPANE")) << "failed before the key was opened";
     }},
    {"VingtDeuxLignes",  // the key's line is read first and named
     [](Scene& s) {
       s.publie("version.txt", "2.50");
       // With 22 lines the message names 22, the first missing index, rather than a later line.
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
       // The bytes start with a JPEG signature but carry no image. The program stops before any
       // request is made.
       ecrisFichier(s.prog + "/Splash532x149.jpg", "\xFF\xD8\xFF\xE0 pas une image");
     },
     Reponse::Aucune,
     {},
     Suite::Rien,
     "{prog}/Splash532x149.jpg : image JPEG illisible",
     rienDemande},
};

// Short network delays for the cases that wait on a silent server (connect 1 s; under
// 1 byte/s for 2 s); the others keep the program's own (10 s, 20 s).
void delaisCourts(Scene& s) {
  // These variables shorten the program's network delays for this run only.
  s.environnement["KORVAL_DELAI_CONNEXION_MS"] = "1000";
  s.environnement["KORVAL_DELAI_LENTEUR_S"] = "2";
}

// A download that fails leaves neither the file nor a part of it.
void rienTelecharge(Scene& s) {
  // Nothing at all may be left in the current directory, neither under the final name nor under a
  // temporary name.
  refusee(s);
  EXPECT_EQ(QDir(s.courant).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList());
}

// Prefix of the download failure message; each case appends its own path and reason.
const QString kEchecTelechargement = "Échec du téléchargement de http://{adresse}/";

const Cas kHostiles[] = {
    {"NeRepondJamais",
     [](Scene& s) {
       delaisCourts(s);
       // The /muet/ path never answers. With the short delays, the program gives up after 2 s
       // below 1 byte/s and then launches anyway.
       s.lang[18] = s.serveur().adresse() + "/muet/version.txt";
     },
     Reponse::Aucune,
     {"ligne 1",
      "ligne 2 Erreur : Échec de la requête http://{adresse}/muet/version.txt : le serveur "
      "n'envoie plus rien (moins d'un octet par seconde pendant 2 s)",
      "ligne 3"},
     Suite::Lancement,
     "",
     {},
     17000},  // 3.4 s idle
    {"ConnexionJamaisAcceptee",
     [](Scene& s) {
       delaisCourts(s);
       // adresseSourde never accepts the connection, so the 1 s connect delay ends the request.
       s.lang[18] = s.serveur().adresseSourde() + "/version.txt";
     },
     Reponse::Aucune,
     {"ligne 1", "ligne 2 Erreur : Échec de la requête http://…", "ligne 3"},
     Suite::Lancement,
     "",
     [](Scene& s) { EXPECT_TRUE(s.journal().value(1).endsWith(" : pas de connexion en 1 s")); },
     12000},                         // 2.4 s idle
    {"QuitPendantUneRequeteMuette",  // with the program's own delays: only "Quit" ends it
     [](Scene& s) { s.lang[18] = s.serveur().adresse() + "/muet/version.txt"; },
     Reponse::Aucune,
     {"ligne 1"},
     Suite::Quit,
     "",
     {},
     10000},            // 0.13 s idle
    {"VersionSansFin",  // its first characters are all that count
     [](Scene& s) {
       // /sans-fin/ never ends the body. The program reads only the first characters, "2.50",
       // which equals the installed version and leads to "ligne 6" and the launch.
       s.publie("version.txt", "2.50");
       s.versionInstallee("2.50");
       s.lang[18] = s.serveur().adresse() + "/sans-fin/version.txt";
     },
     Reponse::Aucune,
     {"ligne 1", "installée : 2.50", "publiée : 2.50", "ligne 6"},
     Suite::Lancement,
     "",
     {},
     8000},
    {"VersionEnOctetsNuls",
     [](Scene& s) { s.publie("version.txt", QByteArray(10, '\0')); },
     Reponse::Aucune,
     {"ligne 1", "installée : 0.99", "publiée : \\x00\\x00\\x00\\x00"},
     Suite::Rien,
     "'\\x00\\x00\\x00\\x00' n'est pas un nombre décimal valide"},
    {"TelechargementBloqueApresLesEntetes",
     [](Scene& s) {
       delaisCourts(s);
       publieeSignee(s);
       // /bloque/ sends the headers and then stalls, so the 2 s slowness delay ends the download.
       s.lang[17] = s.serveur().adresse() + "/bloque/maj.bin";
     },
     Reponse::Oui, kTelechargement, Suite::Rien,
     kEchecTelechargement + "bloque/maj.bin : le serveur n'envoie plus rien", rienTelecharge,
     10000},  // 2.0 s idle
    {"QuitPendantUnTelechargementBloque",
     [](Scene& s) {
       publieeSignee(s);
       // Without delaisCourts, the stall would last the program's own 20 s, so only "Quit" ends it
       // within the 10 s bound.
       s.lang[17] = s.serveur().adresse() + "/bloque/maj.bin";
     },
     Reponse::Oui, kAvantQuestion + QStringList{"ligne 10"}, Suite::Quit, "", rienTelecharge,
     10000},  // 0.13 s idle
    {"TelechargementSansFin",
     [](Scene& s) {
       publieeSignee(s);
       s.lang[17] = s.serveur().adresse() + "/sans-fin/maj.bin";
       // An extra Lang.qrv line lowers the maximum size to 1000000 bytes, and the endless body is
       // cut at that size.
       s.lang << "1000000 // taille maximale";
     },
     Reponse::Oui, kTelechargement, Suite::Rien,
     kEchecTelechargement + "sans-fin/maj.bin : le fichier dépasse la taille maximale de "
                            "1000000 octets",
     rienTelecharge, 8000},
    {"TailleAnnonceeTropGrande",  // refused at the headers, without waiting for the body
     [](Scene& s) {
       publieeSignee(s);
       // The server announces 1099511627776 bytes (2^40), above the default limit of 536870912
       // (512 MiB). The program refuses at the headers.
       s.lang[17] = s.serveur().adresse() + "/enorme/maj.bin";
     },
     Reponse::Oui, kTelechargement, Suite::Rien,
     kEchecTelechargement + "enorme/maj.bin : le serveur annonce 1099511627776 octets, plus que "
                            "la taille maximale de 536870912 octets",
     rienTelecharge, 5000},
    {"SignatureSansFin",
     [](Scene& s) {
       publieeSignee(s);
       // The file itself is fine, but its signature never ends, and the program refuses it as too
       // large.
       s.lang[17] = s.serveur().adresse() + "/signature-sans-fin/maj.bin";
     },
     Reponse::Oui,
     kTelechargement + QStringList{"Mise à jour refusée : fichier de signature trop grand …"},
     Suite::Rien, "fichier de signature trop grand", rienTelecharge, 8000},
    {"FichierSigneDUneVersionPlusAncienne",
     [](Scene& s) {
       s.versionInstallee("2.41");
       // The signature is genuine but its comment names 2.40, while 2.50 is announced: an older
       // release is being replayed.
       publieeSignee(s, "version:2.40 file:maj.bin");
     },
     Reponse::Oui,
     QStringList{"ligne 1", "installée : 2.41", "publiée : 2.50", "ligne 8", "ligne 10", "ligne 11",
                 "Mise à jour refusée : le fichier signé est la version 2.40, pas la version 2.50 "
                 "annoncée"},
     Suite::Rien, "le fichier signé est la version 2.40", rienTelecharge},
    {"SignatureSansVersion",
     [](Scene& s) { publieeSignee(s, "timestamp:1700000000 file:maj.bin"); }, Reponse::Oui,
     kTelechargement + QStringList{"Mise à jour refusée : la signature ne nomme pas de version …"},
     Suite::Rien, "la signature ne nomme pas de version", rienTelecharge},
    {"SignatureAncienFormat",  // would need the whole file in memory
     [](Scene& s) {
       publieeSignee(s);
       const CleMinisign cle = creeCle(s.racine, "editeur");
       signe(cle, s.depot + "/maj.bin", true, Depot::kCommentaire);
       s.lang[24] = cle.publique;
     },
     Reponse::Oui,
     kTelechargement + QStringList{"Mise à jour refusée : signature à l'ancien format …"},
     Suite::Rien, "signature à l'ancien format", rienTelecharge},
    {"InstallationIntrouvable",
     [](Scene& s) {
       publieeSignee(s);
       // lang[15] is the setup program's name, which is looked up in PATH.
       s.lang[15] = "korval-setup-absent-du-path";
     },
     Reponse::Oui,
     kTelechargement +
         QStringList{"Impossible de lancer korval-setup-absent-du-path : introuvable dans PATH"},
     Suite::Rien, "Impossible de lancer korval-setup-absent-du-path : introuvable dans PATH"},
    {"SigtermPendantLaSignature",  // the signature request never answers
     [](Scene& s) {
       publieeSignee(s);
       // The signature request never answers, which lets SIGTERM arrive while the download sits
       // under its temporary name.
       s.lang[17] = s.serveur().adresse() + "/signature-muette/maj.bin";
     },
     Reponse::Oui, kTelechargement, Suite::Sigterm, "",
     [](Scene& s) {
       EXPECT_FALSE(QFile::exists(s.courant + "/maj.bin"))
           << "an unchecked file has the final name";
       EXPECT_EQ(QDir(s.courant)
                     .entryList({".maj.bin.tmp-" + QString::number(s.pid()) + "-*"},
                                QDir::Files | QDir::Hidden)
                     .size(),
                 1)
           << "the killed run's download stays under its temporary name";
       // The next start removes it and leaves nothing unchecked.
       s.versionInstallee("2.50");
       // With installed == published, the second run takes the launch path, removes the killed
       // run's temporary file and leaves the directory empty.
       s.demarre();
       ASSERT_TRUE(s.attends([&] { return s.arguments("lance.sh").has_value(); }, 40000))
           << "the next start did not launch; log: " << s.journal().join(" | ").toStdString();
       ASSERT_TRUE(s.attends([&] { return !s.enCours(); }, 30000));
       EXPECT_EQ(QDir(s.courant).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
     }},
    {"VersionRedirigeeSansFin",
     [](Scene& s) { s.lang[18] = s.serveur().adresse() + "/boucle/version.txt"; },
     Reponse::Aucune,
     {"ligne 1",
      "ligne 2 Erreur : Échec de la requête http://{adresse}/boucle/version.txt : le serveur "
      "redirige plus de 10 fois de suite",
      "ligne 3"},
     Suite::Lancement,
     "",
     [](Scene& s) {
       // 11 requests = the first one plus 10 redirects; the program stops before following an
       // 11th.
       EXPECT_EQ(s.serveur().requetes().size(), 11) << "the request and its 10 redirects";
     }},
    {"TelechargementRedirigeSansFin",
     [](Scene& s) {
       publieeSignee(s);
       s.lang[17] = s.serveur().adresse() + "/boucle/maj.bin";
     },
     Reponse::Oui, kTelechargement, Suite::Rien,
     kEchecTelechargement + "boucle/maj.bin : le serveur redirige plus de 10 fois de suite",
     [](Scene& s) {
       rienTelecharge(s);
       // 12 = the version request, plus the download and its 10 redirects.
       EXPECT_EQ(s.serveur().requetes().size(), 12)
           << "version, then the download and 10 redirects";
     }},
    {"SignatureDeDeuxVersions",
     [](Scene& s) { publieeSignee(s, "version:2.50 file:maj.bin version:9.99"); }, Reponse::Oui,
     kTelechargement +
         QStringList{"Mise à jour refusée : la signature nomme deux versions, « 2.50 » "
                     "et « 9.99 » : elle est ambiguë"},
     Suite::Rien, "la signature nomme deux versions, « 2.50 » et « 9.99 »", rienTelecharge},
    {"SignatureDeDeuxFoisLaMemeVersion",
     [](Scene& s) { publieeSignee(s, "version:2.50 file:maj.bin version:2.50"); }, Reponse::Oui,
     kInstallee, Suite::Installation, ""},
    {"VersionPublieeAvecUnBlanc",  // " 2.50": its first four characters offer 2.5
     [](Scene& s) {
       // The first four characters of " 2.50" are " 2.5", read as 2.5. The signature naming 2.5
       // then matches the announced version.
       s.publie("version.txt", " 2.50");
       s.publieMiseAJourSignee("version:2.5 file:maj.bin");
     },
     Reponse::Oui,
     {"ligne 1", "installée : 0.99", "publiée :  2.5", "ligne 8", "ligne 10", "ligne 11",
      "Signature vérifiée (version 2.5) ; programme d'installation démarré : {prog}/setup.sh"},
     Suite::Installation,
     ""},
    {"VersionEnOctetsInvalides",  // not UTF-8: shown byte by byte
     [](Scene& s) {
       // Bytes that are not UTF-8 are shown escaped, and the four characters read are
       // "\xff\xfe2.".
       s.publie("version.txt",
                "\xff\xfe"
                "2.50");
     },
     Reponse::Aucune,
     {"ligne 1", "installée : 0.99", "publiée : \\xff\\xfe2."},
     Suite::Rien,
     "'\\xff\\xfe2.' n'est pas un nombre décimal valide"},
    {"VersionSigneeEnOctetsInvalides",
     [](Scene& s) {
       const Editeur editeur(0x33);
       s.publie("version.txt", "2.50");
       s.publie("maj.bin", Depot::kMiseAJour);
       s.publie("maj.bin.minisig",
                editeur.signe(Depot::kMiseAJour, true, "version:2.5\xc3\x01 file:maj.bin"));
       s.lang << editeur.clePublique();
     },
     Reponse::Oui,
     kTelechargement + QStringList{"Mise à jour refusée : le fichier signé est la version "
                                   "2.5\\xc3\\x01, pas la version 2.50 annoncée"},
     Suite::Rien, "le fichier signé est la version 2.5\\xc3\\x01", rienTelecharge},
    {"RestesDUnTelechargementInterrompu",
     [](Scene& s) {
       s.publie("version.txt", "2.41");
       s.versionInstallee("2.41");
       // Removed: names of the form ".maj.bin.tmp-<pid>-<number>" whose pid is not the test's own,
       // here 2147483000-17 and 99999999-4294967295. Kept: an empty counter, a non-numeric pid,
       // another prefix, no leading dot, and a ".bak" suffix.
       for (const char* f : {".maj.bin.tmp-2147483000-17", ".maj.bin.tmp-99999999-4294967295",
                             ".maj.bin.tmp-1-", ".maj.bin.tmp-x-1", ".autre.tmp-99999999-1",
                             "maj.bin.tmp-99999999-1", ".maj.bin.tmp-99999999-1.bak"})
         ecrisFichier(s.courant + "/" + f, QByteArray(1000, 'p'));
       // A download under way in another, live, updater is not a leftover.
       ecrisFichier(s.courant + "/.maj.bin.tmp-" + QString::number(getpid()) + "-5", "en cours");
       // A matching name inside a subdirectory is not looked at.
       QDir().mkpath(s.courant + "/sous/.maj.bin.tmp-99999999-1");
     },
     Reponse::Aucune,
     {"ligne 1", "installée : 2.41", "publiée : 2.41", "ligne 6"},
     Suite::Lancement,
     "",
     [](Scene& s) {
       // Both lists are in name order, so they can be compared as they are.
       const QStringList restent = QDir(s.courant).entryList(
           QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
       QStringList attendus{".autre.tmp-99999999-1",
                            ".maj.bin.tmp-1-",
                            ".maj.bin.tmp-99999999-1.bak",
                            ".maj.bin.tmp-" + QString::number(getpid()) + "-5",
                            ".maj.bin.tmp-x-1",
                            "maj.bin.tmp-99999999-1",
                            "sous"};
       attendus.sort();
       EXPECT_EQ(restent, attendus) << restent.join(" ").toStdString();
       EXPECT_TRUE(QFile::exists(s.courant + "/sous/.maj.bin.tmp-99999999-1"));
     }},
};

class Programme : public ::testing::TestWithParam<Cas> {};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const Cas& c, std::ostream* os) { *os << c.nom; }

// Resolves {adresse} and {prog} in expected text, so the lines can be written before the server's
// port is known.
QString remplace(QString t, Scene& s) {
  return t.replace("{adresse}", s.serveur().adresse()).replace("{prog}", s.prog);
}

// The log against the expected lines, with the markers resolved.
void compareJournal(Scene& s, const QStringList& attendu) {
  const QStringList lu = s.journal();
  // The size is checked first and is fatal, so the indexed comparison below never reads past
  // either list.
  ASSERT_EQ(lu.size(), attendu.size()) << lu.join(" | ").toStdString();
  for (int i = 0; i < lu.size(); ++i) {
    const QString a = remplace(attendu[i], s);
    // A final "…" turns the check into a prefix match, for messages whose end depends on the
    // system.
    if (a.endsWith(u'…')) {
      EXPECT_TRUE(lu[i].startsWith(a.chopped(1))) << lu[i].toStdString();
    } else {
      EXPECT_EQ(lu[i], a) << "line " << i;
    }
  }
}

// Epoch ms now.
qint64 maintenant() { return QDateTime::currentMSecsSinceEpoch(); }

// The server has received a request on one of its paths that never end by themselves.
bool requeteSansFin(const QStringList& requetes) {
  // Requests are logged as path and then client string, so a prefix on the path is enough.
  return std::any_of(requetes.begin(), requetes.end(), [](const QString& r) {
    return r.startsWith("/muet/") || r.startsWith("/bloque/") || r.startsWith("/goutte/");
  });
}

// The run follows one order: prepare the scene, start it, answer the question if one is expected,
// drive the outcome given by suite, then check the log, the error box, any leftover temporary
// files, and the case's own checks.
TEST_P(Programme, Resultat) {
  const Cas& c = GetParam();
  Scene s;
  c.prepare(s);
  s.demarre();
  // debut is the start time, moved to the answer time below when a question was asked, so the
  // case's limit counts from the last action.
  qint64 debut = s.heureDebut();

  const QString question = "^Mise a jour \\?$";
  if (c.reponse != Reponse::Aucune) {
    ASSERT_TRUE(s.attends([&] { return !s.fenetres(question).isEmpty(); }, 30000))
        << "no question; log: " << s.journal().join(" | ").toStdString()
        << "; errors: " << s.erreurs().toStdString();
    const QString id = s.fenetres(question).value(0);
    // The question must hold the keyboard focus, or the keys sent below would go elsewhere.
    ASSERT_TRUE(s.attends([&] { return s.nomFenetreActive() == "Mise a jour ?"; }, 15000))
        << "the question does not have the keyboard focus";
    switch (c.reponse) {
      case Reponse::Oui:
        s.touche("Return");  // "Oui" is the default button
        break;
      case Reponse::NonPlusTard:
        s.touche("Escape");  // answers nothing
        // Escape must not close the question. Tab then moves from "Oui", the default button, to
        // the second one.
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

  // max() keeps debut at the start when there was no question, and at the answer time otherwise.
  debut = std::max(debut, maintenant());
  // How long the outcome took to come, against the case's bound.
  const auto dansLaLimite = [&](qint64 heure, const char* quoi) {
    if (c.limite > 0) {
      EXPECT_LE(heure - debut, c.limite) << quoi << " came too late";
      std::printf("[ %s ] %s after %lld ms (bound %d ms)\n", c.nom, quoi,
                  static_cast<long long>(heure - debut), c.limite);
    }
  };
  switch (c.suite) {
    case Suite::Lancement: {
      // The launch may come late through the program's own 10 s and 20 s delays, hence the 40 s
      // wait.
      ASSERT_TRUE(s.attends([&] { return s.arguments("lance.sh").has_value(); }, 40000))
          << "no launch; log: " << s.journal().join(" | ").toStdString();
      dansLaLimite(s.heureDepart("lance.sh"), "the launch");
      ASSERT_TRUE(s.attends([&] { return !s.enCours(); }, 30000)) << "the window did not close";
      const qint64 depart = s.heureDepart("lance.sh");
      std::printf("[ %s ] closed %lld ms after the launch\n", c.nom,
                  static_cast<long long>(s.heureFin() - depart));
      // The launch program reads the clock once it runs, which a busy machine delays
      // after the launch (and the close timer's start) by a few hundred ms: 2 s tell a
      // window that waited for its 3 s from one that closed at once.
      EXPECT_GE(s.heureFin() - depart, 2000) << "closed too early after the launch";
      // Against a window that never closes: it takes 2.8 to 3.2 s on an idle machine.
      EXPECT_LE(s.heureFin() - depart, 16000) << "closed too late after the launch";
      // Only lance.sh starts on this path, with its arguments intact.
      EXPECT_EQ(s.arguments("lance.sh"), kArgumentsLancement);
      EXPECT_EQ(s.arguments("setup.sh"), std::nullopt) << "no setup";
      break;
    }
    case Suite::Quit: {
      // Waits for the full expected log first, then for the stalled request to reach the server,
      // so "Quit" lands while it is under way.
      ASSERT_TRUE(s.attends([&] { return s.journal().size() >= c.journal.size(); }, 30000));
      // The request is under way and will not end by itself: the server has it.
      ASSERT_TRUE(s.attends([&] { return requeteSansFin(s.serveur().requetes()); }, 30000))
          << "the request never reached the server";
      // Timing starts at the click, not at the program's start.
      const qint64 clic = maintenant();
      s.cliqueQuit();
      ASSERT_TRUE(s.attends([&] { return !s.enCours(); }, 30000)) << "Quit did not close it";
      EXPECT_LE(s.heureFin() - clic, c.limite) << "Quit took too long";
      std::printf("[ %s ] ended %lld ms after Quit (bound %d ms)\n", c.nom,
                  static_cast<long long>(s.heureFin() - clic), c.limite);
      EXPECT_EQ(s.arguments("lance.sh"), std::nullopt) << "no launch";
      EXPECT_EQ(s.arguments("setup.sh"), std::nullopt) << "no setup";
      break;
    }
    case Suite::Sigterm: {
      // SIGTERM is sent only once the signature request has reached the server, so the download is
      // already on disk under its temporary name.
      ASSERT_TRUE(s.attends(
          [&] { return s.serveur().requetes().join(u'\n').contains(".minisig\t"); }, 40000))
          << "no signature request; log: " << s.journal().join(" | ").toStdString();
      ::kill(static_cast<pid_t>(s.pid()), SIGTERM);
      ASSERT_TRUE(s.attends([&] { return !s.enCours(); }, 15000)) << "SIGTERM did not end it";
      EXPECT_EQ(s.arguments("lance.sh"), std::nullopt) << "no launch";
      EXPECT_EQ(s.arguments("setup.sh"), std::nullopt) << "no setup";
      break;
    }
    case Suite::Installation:
    case Suite::Rien: {
      // In an error case, the box's message is the outcome whose time is checked against the
      // limit.
      if (!c.erreur.isEmpty()) {
        ASSERT_TRUE(s.attends([&] { return s.erreurs().contains(remplace(c.erreur, s)); }, 40000))
            << "errors: " << s.erreurs().toStdString();
        dansLaLimite(maintenant(), "the error box");
      } else if (c.suite == Suite::Installation) {
        ASSERT_TRUE(s.attends([&] { return s.arguments("setup.sh").has_value(); }, 30000))
            << "log: " << s.journal().join(" | ").toStdString();
      }
      // Still open well after the 3 s a launch would have given it.
      s.attends([] { return false; }, 3500 - int(QDateTime::currentMSecsSinceEpoch() - debut));
      // After the wait, up to 3.5 s past debut, the window must still be open, which a launch
      // would not allow.
      ASSERT_TRUE(s.enCours()) << "the window closed by itself";
      if (!c.erreur.isEmpty()) {
        // The box is mapped and takes the focus a moment after its message is written.
        s.attends([&] { return s.fenetres().size() == 2; }, 15000);
        const QStringList fenetres = s.fenetres();
        ASSERT_EQ(fenetres.size(), 2) << "the window and its error box";
        s.attends([&] { return s.xdotool({"getwindowfocus"}) == fenetres.back(); }, 15000);
        EXPECT_EQ(s.xdotool({"getwindowfocus"}), fenetres.back()) << "the box has the focus";
        // When the program fails before writing any log line, the box is captioned "Talvero";
        // otherwise it is captioned "KORVAL Test".
        EXPECT_EQ(s.xdotool({"getwindowname", fenetres.back()}),
                  c.journal.isEmpty() ? "Talvero" : "KORVAL Test")
            << "the box's caption is the program's title";
        // Return dismisses the box, leaving the main window, which "Quit" then closes.
        s.touche("Return");
        ASSERT_TRUE(s.attends([&] { return s.fenetres().size() == 1; }, 15000))
            << "the error box stayed";
      }
      s.cliqueQuit();
      ASSERT_TRUE(s.attends([&] { return !s.enCours(); }, 15000)) << "Quit did not close it";
      EXPECT_EQ(s.arguments("lance.sh"), std::nullopt) << "no launch";
      if (c.suite == Suite::Installation) {
        // setup.sh receives "-Update", the file's name, the destination folder, and two more
        // words, checked here as given.
        EXPECT_EQ(s.arguments("setup.sh"),
                  QStringList({"-Update", "maj.bin", s.racine + "/destination", "KORVAL", "Test"}));
      } else {
        EXPECT_EQ(s.arguments("setup.sh"), std::nullopt) << "no setup";
      }
      break;
    }
  }
  // The log is compared only after the outcome, when every line has been written.
  compareJournal(s, c.journal);
  if (c.erreur.isEmpty()) {
    EXPECT_EQ(s.erreurs().trimmed(), "") << "no error box";
  }
  // Whatever happened, the program left no part of a download of its own behind, unless
  // it was killed: the next start removes that (the case checks it).
  if (c.suite != Suite::Sigterm) {
    // Temporary files are matched by this run's pid, so leftovers from other runs are not counted.
    EXPECT_EQ(QDir(s.courant).entryList({".maj.bin.tmp-" + QString::number(s.pid()) + "-*"},
                                        QDir::Files | QDir::Hidden),
              QStringList());
  }
  // The case's own checks run last, after the scene has stopped.
  if (c.verifie) c.verifie(s);
}

// Test names come from each case's nom, which is why those names hold only letters.
INSTANTIATE_TEST_SUITE_P(Issues, Programme, ::testing::ValuesIn(kCas),
                         [](const auto& info) { return std::string(info.param.nom); });
INSTANTIATE_TEST_SUITE_P(Hostiles, Programme, ::testing::ValuesIn(kHostiles),
                         [](const auto& info) { return std::string(info.param.nom); });

}  // namespace
}  // namespace korval::test
