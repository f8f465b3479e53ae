// The HTTP client against a real server on 127.0.0.1: bodies, redirects, the user
// agent, failures with their messages, and downloads that replace a file only whole.
#include "http.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <filesystem>
#include <utility>
#include <vector>

#include "outils.h"

namespace korval {
namespace {

using test::ecrisFichier;
using test::lisFichier;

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
    const std::string corps = http::lis(url(chemin), "MSIE 8.0");
    EXPECT_EQ(QByteArray::fromStdString(corps), octets) << chemin;
  }
}

TEST_F(Http, EnvoieLAgentDonne) {
  EXPECT_EQ(http::lis(url("/agent"), "MSIE 8.0"), "MSIE 8.0");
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
      http::lis(c.adresse, "MSIE 8.0");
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
      url("/redirige/maj.bin"), cible.toStdString(), "MSIE 8.0",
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
      http::telecharge(url(chemin), cible.toStdString(), "MSIE 8.0", {});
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
                                "MSIE 8.0", {}),
               http::Erreur);
}

}  // namespace
}  // namespace korval
