// The HTTP client against a real server on 127.0.0.1: bodies, redirects, the user
// agent, failures with their messages, downloads that replace a file only whole, and a
// server that stalls or floods, with the delays and limits that end each request.
#include "http.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <filesystem>
#include <thread>
#include <utility>
#include <vector>

#include "outils.h"

namespace korval {
namespace {

using test::ecrisFichier;
using test::lisFichier;

const http::Requete kMsie{"MSIE 8.0"};
constexpr std::size_t kMo = 1 << 20;

class Http : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dossier_.isValid());
    depot_ = dossier_.filePath(QStringLiteral("depot"));
    QDir().mkpath(depot_);
    serveur_ = std::make_unique<test::ServeurHttp>(depot_);
  }
  std::string url(const QString& chemin) const {
    return ("http://" + serveur_->adresse() + chemin).toStdString();
  }
  QByteArray contenu(int taille) const {
    QByteArray b(taille, '\0');
    for (int i = 0; i < taille; ++i) b[i] = static_cast<char>(i * 7 + i / 251);
    return b;
  }

  QTemporaryDir dossier_;
  QString depot_;
  std::unique_ptr<test::ServeurHttp> serveur_;
};

TEST_F(Http, LitLeCorpsEntierEnSuivantLesRedirections) {
  const QByteArray octets = contenu(70000);
  ecrisFichier(depot_ + "/version.bin", octets);
  for (const char* chemin : {"/version.bin", "/redirige/version.bin"}) {
    const std::string corps = http::lis(url(chemin), kMsie, kMo);
    EXPECT_EQ(QByteArray::fromStdString(corps), octets) << chemin;
  }
}

// Ten redirects are followed, not one more: a server that redirects for ever gets the
// request and its ten redirects, then a refusal that says why.
TEST_F(Http, DixRedirectionsAuPlus) {
  ecrisFichier(depot_ + "/version.txt", "2.50");
  QString dix = "/version.txt";
  for (int i = 0; i < 10; ++i) dix = "/redirige" + dix;
  EXPECT_EQ(http::lis(url(dix), kMsie, kMo), "2.50");
  for (const QString& chemin : {"/redirige" + dix, QStringLiteral("/boucle/version.txt")}) {
    const qsizetype avant = serveur_->requetes().size();
    try {
      http::lis(url(chemin), kMsie, kMo);
      ADD_FAILURE() << chemin.toStdString() << " succeeded";
    } catch (const http::Erreur& e) {
      EXPECT_EQ(std::string(e.what()), "Échec de la requête " + url(chemin) +
                                           " : le serveur redirige plus de 10 fois de suite");
    }
    EXPECT_EQ(serveur_->requetes().size() - avant, 11) << chemin.toStdString();
  }
}

TEST_F(Http, EnvoieLAgentDonne) {
  EXPECT_EQ(http::lis(url("/agent"), kMsie, kMo), "MSIE 8.0");
  EXPECT_EQ(serveur_->requetes().value(0), "/agent\tMSIE 8.0");
}

TEST_F(Http, UnEchecNommeLAdresseEtLaRaison) {
  struct Cas {
    std::string adresse;
    std::string raison;
  } cas[] = {
      {url("/absent.txt"), "HTTP/1.1 404 Not Found"},
      {"http://127.0.0.1:1/version.txt", "127.0.0.1 port 1"},
      {"file:///etc/hostname", "Protocol"},
  };
  for (const auto& c : cas) {
    try {
      http::lis(c.adresse, kMsie, kMo);
      ADD_FAILURE() << c.adresse << " succeeded";
    } catch (const http::Erreur& e) {
      const std::string m = e.what();
      EXPECT_NE(m.find(c.adresse), std::string::npos) << m;
      EXPECT_NE(m.find(c.raison), std::string::npos) << m;
    }
  }
}

TEST_F(Http, TelechargeAvecSaProgressionJusquAuBout) {
  const QByteArray octets = contenu(3 * 1024 * 1024 + 17);
  ecrisFichier(depot_ + "/maj.bin", octets);
  const QString cible = dossier_.filePath("maj.bin");
  ecrisFichier(cible, "ancien fichier");
  std::vector<std::pair<std::int64_t, std::int64_t>> etapes;
  http::telecharge(
      url("/redirige/maj.bin"), cible.toStdString(), kMsie, 4 * kMo,
      [&](std::int64_t recu, std::int64_t total) { etapes.emplace_back(recu, total); });
  EXPECT_EQ(lisFichier(cible), octets) << "an existing file is replaced";
  ASSERT_FALSE(etapes.empty());
  EXPECT_EQ(etapes.back(),
            std::make_pair(std::int64_t{octets.size()}, std::int64_t{octets.size()}));
  for (size_t i = 1; i < etapes.size(); ++i) {
    EXPECT_LE(etapes[i - 1].first, etapes[i].first) << "progress never goes back";
  }
  EXPECT_EQ(serveur_->requetes().value(0), "/redirige/maj.bin\tMSIE 8.0");
}

TEST_F(Http, UnTelechargementRateNeLaisseRienDePartiel) {
  ecrisFichier(depot_ + "/maj.bin", contenu(200000));
  const QString cible = dossier_.filePath("maj.bin");
  ecrisFichier(cible, "ancien fichier");
  for (const char* chemin : {"/tronque/maj.bin", "/absent.bin"}) {
    try {
      http::telecharge(url(chemin), cible.toStdString(), kMsie, kMo, {});
      ADD_FAILURE() << chemin << " succeeded";
    } catch (const http::Erreur& e) {
      EXPECT_NE(std::string(e.what()).find(url(chemin)), std::string::npos) << e.what();
    }
    EXPECT_EQ(lisFichier(cible), "ancien fichier") << chemin;
  }
  EXPECT_EQ(QDir(dossier_.path()).entryList(QDir::Files | QDir::Hidden).size(), 2)
      << "only maj.bin and the server's journal";
}

TEST_F(Http, UnDossierDeDestinationAbsentEstUneErreurClaire) {
  ecrisFichier(depot_ + "/maj.bin", "x");
  EXPECT_THROW(http::telecharge(url("/maj.bin"), dossier_.filePath("absent/maj.bin").toStdString(),
                                kMsie, kMo, {}),
               http::Erreur);
}

// What a request to a hostile server ends with, and how soon: every case ends by itself
// within the short delays given (connect 500 ms; under 1 byte/s for 1 s; 2 s in all for a read),
// and a download leaves nothing behind. Each case's bound guards against a hang: at least
// five times what it takes on an idle machine, below the 10 s and 20 s of the usual delays.
TEST_F(Http, UnServeurHostileNeRetientAucuneRequete) {
  ecrisFichier(depot_ + "/version.txt", "2.50");
  ecrisFichier(depot_ + "/maj.bin", contenu(300000));
  const http::Requete courte{"MSIE 8.0", {std::chrono::milliseconds(500), std::chrono::seconds(1)}};
  struct Cas {
    const char* quoi;
    std::string adresse;
    bool telechargement;
    std::string resultat;  // the body read, or a part of the failure's message
    int limite;            // ms (idle: about 1.5 s for a silence, 0.5 s unconnected, else 0.01 s)
  } cas[] = {
      {"never answers", url("/muet/version.txt"), false,
       "le serveur n'envoie plus rien (moins d'un octet par seconde pendant 1 s)", 8000},
      {"never accepts the connection",
       "http://" + serveur_->adresseSourde().toStdString() + "/version.txt", false,
       "pas de connexion en 500 ms", 4000},
      {"endless version: its first bytes", url("/sans-fin/version.txt"), false,
       QByteArray("2.50").repeated(1024).toStdString(), 4000},
      {"stalls after the headers", url("/bloque/maj.bin"), true, "le serveur n'envoie plus rien",
       8000},
      {"stalls after the headers (read)", url("/bloque/maj.bin"), false,
       "le serveur n'envoie plus rien", 8000},
      {"endless download", url("/sans-fin/maj.bin"), true,
       "le fichier dépasse la taille maximale de 1048576 octets", 4000},
      {"redirects for ever (download)", url("/boucle/maj.bin"), true,
       "le serveur redirige plus de 10 fois de suite", 4000},
      {"announces 1 TiB: refused at the headers", url("/enorme/maj.bin"), true,
       "le serveur annonce 1099511627776 octets, plus que la taille maximale de 1048576 octets",
       900},  // below the 1 s of silence that waiting for the body would take; 0.004 s idle
  };
  const QString cible = dossier_.filePath("maj.bin");
  for (const auto& c : cas) {
    QElapsedTimer t;
    t.start();
    std::string resultat;
    try {
      if (c.telechargement) {
        http::telecharge(c.adresse, cible.toStdString(), courte, kMo, {});
        resultat = "(réussi)";
      } else {
        resultat = http::lis(c.adresse, courte, 4096);
      }
    } catch (const http::Erreur& e) {
      resultat = e.what();
      EXPECT_NE(resultat.find(c.adresse), std::string::npos) << c.quoi << ": " << resultat;
    }
    EXPECT_LE(t.elapsed(), c.limite) << c.quoi;
    EXPECT_NE(resultat.find(c.resultat), std::string::npos) << c.quoi << ": " << resultat;
    EXPECT_EQ(QDir(dossier_.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList("requetes.log"))
        << c.quoi << ": nothing is left of a failed download";
  }
}

// A server that sends a byte now and then, fast enough for the slow-transfer limit,
// never finishes a bounded read: the read's whole delay ends it.
TEST_F(Http, UneLectureAuGoutteAGoutteSArreteAuBoutDeSonDelai) {
  ecrisFichier(depot_ + "/version.txt", "2.50");
  const http::Requete requete{
      "MSIE 8.0",
      {std::chrono::milliseconds(500), std::chrono::seconds(20), std::chrono::seconds(2)}};
  const std::string adresse = url("/goutte/version.txt");
  QElapsedTimer t;
  t.start();
  try {
    http::lis(adresse, requete, 4096);
    ADD_FAILURE() << "a read that never finishes succeeded";
  } catch (const http::Erreur& e) {
    EXPECT_EQ(std::string(e.what()),
              "Échec de la requête " + adresse + " : le serveur n'a pas fini d'envoyer en 2 s");
  }
  EXPECT_LE(t.elapsed(), 12000);  // 2.0 s idle; without the whole delay it never ends
}

TEST_F(Http, LaTailleMaximaleEstPermiseEtPasUnOctetDePlus) {
  const QByteArray octets = contenu(100000);
  ecrisFichier(depot_ + "/maj.bin", octets);
  const QString cible = dossier_.filePath("maj.bin");
  for (const char* chemin : {"/maj.bin", "/sans-fin/maj.bin"}) {
    EXPECT_THROW(http::telecharge(url(chemin), cible.toStdString(), kMsie, octets.size() - 1, {}),
                 http::Erreur)
        << chemin;
    EXPECT_FALSE(QFile::exists(cible)) << chemin;
  }
  QByteArray recu;
  http::telecharge(url("/maj.bin"), cible.toStdString(), kMsie, octets.size(), {},
                   [&](std::string_view morceau) { recu.append(morceau.data(), morceau.size()); });
  EXPECT_EQ(lisFichier(cible), octets);
  EXPECT_EQ(recu, octets) << "each piece is seen once, in order";
}

TEST_F(Http, UneAnnulationArreteLaRequeteAussitotEtLesSuivantes) {
  ecrisFichier(depot_ + "/maj.bin", contenu(1000));
  http::Annulation annulation;
  const http::Requete requete{"MSIE 8.0", {}, &annulation};  // the 10 s and 20 s delays
  const QString cible = dossier_.filePath("maj.bin");
  for (const std::string& adresse :
       {url("/muet/version.txt"), "http://" + serveur_->adresseSourde().toStdString() + "/x"}) {
    http::Annulation une;
    std::thread arret([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      une.annule();
    });
    QElapsedTimer t;
    t.start();
    EXPECT_THROW(http::lis(adresse, {"MSIE 8.0", {}, &une}, 10), http::Erreur) << adresse;
    arret.join();
    EXPECT_LE(t.elapsed(), 3000) << adresse;  // 0.3 s idle, the moment of the cancel
  }
  std::thread arret([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    annulation.annule();
  });
  try {
    http::telecharge(url("/bloque/maj.bin"), cible.toStdString(), requete, kMo, {});
    ADD_FAILURE() << "the download succeeded";
  } catch (const http::Erreur& e) {
    EXPECT_NE(std::string(e.what()).find("transfert interrompu"), std::string::npos) << e.what();
  }
  arret.join();
  EXPECT_FALSE(QFile::exists(cible));
  EXPECT_THROW(http::lis(url("/maj.bin"), requete, 10), http::Erreur) << "stopped for good";
  EXPECT_EQ(serveur_->requetes().size(), 2) << "the last request was never sent";
}

}  // namespace
}  // namespace korval
