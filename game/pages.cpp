#include "pages.h"

#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "GradBtn.h"
#include "passesevenements.h"

namespace korval {

namespace {

const QString kVersion = QStringLiteral("2.41");
const QString kAide = QStringLiteral("Page d'aide");
const QString kRetour = QStringLiteral("Retour au jeu");
constexpr int kLongueurNom = 13;
// The longest wait for the help page; a page still loading then goes on
// loading in the browser while the game goes on.
constexpr std::uint32_t kAttentePageMs = 10000;

// The program's folder as the pages name it: a path whose odd characters
// (blanks, quotes, "#", "%", letters outside ASCII) are percent-encoded, so
// that no folder name can break the page's markup or address.
QString dossierPage(const QString& dossier) {
  return QString::fromLatin1(QUrl::toPercentEncoding(dossier, "/"));
}

QByteArray valeurRequete(const QString& v) { return QUrl::toPercentEncoding(v); }

// The local page in the help page's place: why help cannot be reached, over
// the splash picture.
QString pagelocale(const QString& dossier, const QString& raison) {
  return QStringLiteral("<HTML><BODY  style=\"") +
         QStringLiteral(" background-color: #000000;  background-image:url(") +
         dossierPage(dossier) + QStringLiteral("splash.jpg") +
         QStringLiteral("); background-repeat:no-repeat; background-position:center bottom;\">") +
         QStringLiteral("<CENTER>") + QStringLiteral("<B><Font color=Red>") + raison +
         QStringLiteral("</Font> </B>") +
         QStringLiteral("<B><Font color=Red>Le jeu est toutefois entièrement fonctionnel") +
         QStringLiteral(" </Font> </B>") + QStringLiteral("</CENTER></HTML>");
}

// The local page in the score page's place: why the score was not sent.
QString pagescorelocale(const QString& raison) {
  return QStringLiteral("<BODY BGCOLOR=Silver><CENTER><B><Font color=Red>") + raison +
         QStringLiteral("</Font> </B></CENTER>");
}

}  // namespace

Pages::Pages(Navigateur& navigateur, const QString& dossier, ServeursPages serveurs,
             LiensPages liens)
    : nav_(navigateur),
      dossier_(dossier),
      serveurs_(std::move(serveurs)),
      liens_(std::move(liens)) {
  horloge_.start();
  nav_.finchargement = [this] {
    if (termine_ || nav_.occupe()) return;
    publication_ = false;
    if (aideenchargement_) aidevenue_ = numeropasse();
    aideenchargement_ = false;
    if (demarragediffere_) {
      demarragediffere_ = false;
      nav_.navigueHtml(pagedemarrage(dossier_));
    }
  };
}

QString Pages::pagedemarrage(const QString& dossier) {
  // The folder ends with its separator: two stand in a row before the file.
  return QStringLiteral("<BODY BGCOLOR=black><CENTER><img src=\"") + dossierPage(dossier) +
         QStringLiteral("/intro.gif\" />") + QStringLiteral("</CENTER>");
}

QString Pages::pagehorsligne(const QString& dossier) {
  return pagelocale(dossier, QStringLiteral("Connexion internet non détectée, l'aide et le score "
                                            "en ligne seront inaccessibles"));
}

QString Pages::pagesansserveur(const QString& dossier, bool sansscore) {
  return pagelocale(dossier, sansscore ? QStringLiteral("Aucun serveur d'aide ni de score n'est "
                                                        "configuré pour ce jeu, l'aide et le "
                                                        "score en ligne sont inaccessibles")
                                       : QStringLiteral("Aucun serveur d'aide n'est configuré "
                                                        "pour ce jeu, l'aide en ligne est "
                                                        "inaccessible"));
}

QString Pages::pagescorehorsligne() {
  return pagescorelocale(
      QStringLiteral("Connexion internet non détectée, "
                     "impossible d'envoyer le score"));
}

QString Pages::pagescoresansserveur() {
  return pagescorelocale(
      QStringLiteral("Aucun serveur de score n'est configuré pour ce jeu, "
                     "impossible d'envoyer le score"));
}

QUrl Pages::pageaide(const QString& serveur) {
  return QUrl::fromEncoded("http://" + serveur.toUtf8() + "/index.php?ver=" + kVersion.toUtf8(),
                           QUrl::StrictMode);
}

QUrl Pages::pagescore(const QString& serveur, int nous, int eux, const QString& nom) {
  const QString score =
      QString::number(nous) + QStringLiteral(" / Ordinateurs: ") + QString::number(eux);
  const QString difference = QString::number(nous - eux);
  return QUrl::fromEncoded(
      "http://" + serveur.toUtf8() + "/logiciels/ZEVRA/KorvalDoc/ajoutScore.php?ver=" +
          valeurRequete(kVersion) + "&score=" + valeurRequete(score) +
          "&difference=" + valeurRequete(difference) + "&nom=" + valeurRequete(nom),
      QUrl::StrictMode);
}

void Pages::Timer_netdetectionTimer() {
  const bool avant = connecte;
  connecte = liens_.connexionactive ? liens_.connexionactive() : false;
  // The page follows the connection, unless the start page is still on.
  if (connecte != avant && !(liens_.TimerFindeLogo && liens_.TimerFindeLogo->isActive()))
    TimerFindeLogoTimer();
  if (liens_.Image_Logo_Internet) liens_.Image_Logo_Internet->setVisible(connecte);
}

void Pages::FormActivate(const QRect& zone) {
  if (termine_) return;
  nav_.place(zone);
  montrepagedemarrage();
  if (liens_.TimerFindeLogo) liens_.TimerFindeLogo->start();
}

void Pages::montrepagedemarrage() {
  if (publication_ && nav_.occupe()) {
    demarragediffere_ = true;
    return;
  }
  publication_ = false;
  aideenchargement_ = false;
  aidevenue_.reset();
  nav_.navigueHtml(pagedemarrage(dossier_));
}

void Pages::TimerFindeLogoTimer() { pageapreslelogo(std::nullopt); }

void Pages::pageapreslelogo(std::optional<std::uint64_t> clic) {
  if (termine_) return;
  demarragediffere_ = false;
  if (enligne(serveurs_.aide)) {
    // The help page on its way already (the timer of the start page during
    // the wait of a help press, or the other way round) is neither loaded
    // again nor asked for a second time; the wait under way goes on. Nor is
    // the help page that came after the click was made: the click waited
    // for its handler while the page loaded.
    if ((aideenchargement_ && nav_.occupe()) || (clic && aidevenue_ && *aidevenue_ >= *clic)) {
      if (liens_.TimerFindeLogo) liens_.TimerFindeLogo->stop();
      return;
    }
    nav_.rafraichit();
    nav_.navigue(pageaide(serveurs_.aide));
    aideenchargement_ = true;
    aidevenue_.reset();
    // The page loads while the window's events go on; closing the window
    // ends the wait, and a server that keeps it waiting holds it 10 s at most.
    // No wait inside another handler's pass of the pending events (a click
    // made during a wait, the play loop's entry), which it would hold, nor
    // for a browser whose engine has not started: the start's steps do not
    // run inside a pass.
    if (!passeencours() && nav_.pret()) {
      const PasseEvenements attente;
      const std::uint32_t debut = maintenant();
      while (!termine_ && nav_.occupe() && maintenant() - debut < kAttentePageMs)
        if (liens_.laissepasserevenements) liens_.laissepasserevenements();
    }
  } else {
    aideenchargement_ = false;
    aidevenue_.reset();
    // A missing server is said before a missing connection: a connection
    // would not bring the page.
    nav_.navigueHtml(serveurs_.aide.isEmpty() ? pagesansserveur(dossier_, serveurs_.score.isEmpty())
                                              : pagehorsligne(dossier_));
  }
  if (liens_.TimerFindeLogo) liens_.TimerFindeLogo->stop();
}

void Pages::AproposdeKorval1Click(std::optional<std::uint64_t> clic) {
  if (termine_) return;
  TGradBtn* b = liens_.GradBtn1;
  if (b && b->Caption() == kRetour) {
    b->setCaption(kAide);
    nav_.cache();
    return;
  }
  if (b) b->setCaption(kRetour);
  nav_.montre();
  pageapreslelogo(clic);
}

void Pages::PublicationWeb(int nous, int eux) {
  if (termine_) return;
  const int d = nous - eux;
  const QString defaut = liens_.nomjoueur1 ? liens_.nomjoueur1() : QString();
  QString nom =
      liens_.boitesaisie
          ? liens_.boitesaisie(
                QStringLiteral("La partie en 5000 pts est terminée envoyez votre score."),
                QStringLiteral("Avance de votre équipe sur l'équipe adverse : ") +
                    QString::number(d) + QStringLiteral(" Points.  Votre Nom ou pseudo : "),
                defaut)
          : defaut;
  // The game ended while the box was open: the score is not sent.
  if (termine_) return;
  // The first 13 characters; a letter written as two UTF-16 units stays whole or goes.
  int garde = std::min<int>(kLongueurNom, nom.size());
  if (garde < nom.size() && garde > 0 && nom.at(garde - 1).isHighSurrogate()) --garde;
  nom = nom.left(garde);
  aideenchargement_ = false;
  aidevenue_.reset();
  if (enligne(serveurs_.score)) {
    nav_.rafraichit();
    nav_.navigue(pagescore(serveurs_.score, nous, eux, nom));
    publication_ = true;
  } else {
    nav_.navigueHtml(serveurs_.score.isEmpty() ? pagescoresansserveur() : pagescorehorsligne());
  }
}

std::uint32_t Pages::maintenant() const {
  return liens_.horloge ? liens_.horloge() : static_cast<std::uint32_t>(horloge_.elapsed());
}

void Pages::termine() {
  if (termine_) return;
  termine_ = true;
  publication_ = false;
  demarragediffere_ = false;
  nav_.ferme();
}

}  // namespace korval
