// The online pages of the table window: the start page with the game's
// picture at every activation, then after three seconds the online help page
// when an internet connection is present and a help server configured, or a
// local page saying that help is unavailable and why (no server, or no
// connection); the help button that toggles between the page and the table;
// the one-second connection poll; and the publication of a won 5000-point game
// on the score page.
#pragma once

#include <QElapsedTimer>
#include <QRect>
#include <QString>
#include <QUrl>
#include <cstdint>
#include <functional>
#include <optional>

#include "navigateur.h"

class QTimer;
class QWidget;

namespace korval {

class TGradBtn;

// The two servers of the pages (HTTP hosts, optionally with ":port"); empty:
// none, and its pages say so in its place.
struct ServeursPages {
  QString aide;
  QString score;
};

// What the pages reach outside the browser.
struct LiensPages {
  TGradBtn* GradBtn1 = nullptr;            // help button: its caption is the toggle's state
  QWidget* Image_Logo_Internet = nullptr;  // visible exactly while connected
  QTimer* TimerFindeLogo = nullptr;        // 3 s: the end of the start page
  std::function<bool()> connexionactive;   // the connection state now
  std::function<void()> laissepasserevenements;
  // The input box: caption, prompt, default text; the edited text, or the
  // default when cancelled.
  std::function<QString(const QString&, const QString&, const QString&)> boitesaisie;
  std::function<QString()> nomjoueur1;  // `Joueur1_Nom`
  // Milliseconds of a monotonic clock (32 bits, wrapping); none: the pages' own.
  std::function<std::uint32_t()> horloge;
};

class Pages {
 public:
  // `dossier`: the program's folder, ending with "/".
  Pages(Navigateur& navigateur, const QString& dossier, ServeursPages serveurs, LiensPages liens);

  // --- The pages.
  static QString pagedemarrage(const QString& dossier);
  static QString pagehorsligne(const QString& dossier);
  // No help server is configured; `sansscore`: nor a score server.
  static QString pagesansserveur(const QString& dossier, bool sansscore);
  static QString pagescorehorsligne();
  static QString pagescoresansserveur();
  static QUrl pageaide(const QString& serveur);
  // The score page's address; every query value is percent-encoded (UTF-8),
  // so that no character of the name or the numbers changes the query.
  static QUrl pagescore(const QString& serveur, int nous, int eux, const QString& nom);

  // The connection state found by the last poll.
  bool connecte = false;

  // --- Handlers.
  void Timer_netdetectionTimer();
  // The browser's part of the table window's activation: over the table
  // (`zone`), the start page, the 3-second timer armed.
  void FormActivate(const QRect& zone);
  void TimerFindeLogoTimer();
  // The help button's toggle, asked for by the game, or by a click of the
  // button taken at `clic` (TGradBtn::MomentClic).
  void AproposdeKorval1Click(std::optional<std::uint64_t> clic = std::nullopt);
  void PublicationWeb(int nous, int eux);

  // The window is closing: a wait for the help page ends at once, the page
  // that loads (a score on its way included) is stopped, and no page is
  // asked for any more.
  void termine();

 private:
  void montrepagedemarrage();
  // The page after the start page (TimerFindeLogoTimer), for a help click
  // taken at `clic` when there is one.
  void pageapreslelogo(std::optional<std::uint64_t> clic);
  // The pages of the servers can be asked for: a connection is found and
  // the server is configured.
  bool enligne(const QString& serveur) const { return connecte && !serveur.isEmpty(); }
  std::uint32_t maintenant() const;

  Navigateur& nav_;
  QString dossier_;
  ServeursPages serveurs_;
  LiensPages liens_;
  // The score page is still on its way to the server: the start page of an
  // activation waits for it, so that it does not cancel the request.
  bool publication_ = false;
  // The last page asked for is the help page, and it has not loaded yet.
  bool aideenchargement_ = false;
  // The last page asked for is the help page, and it came at that moment
  // (numeropasse, passesevenements.h).
  std::optional<std::uint64_t> aidevenue_;
  bool demarragediffere_ = false;
  bool termine_ = false;
  QElapsedTimer horloge_;  // when no clock is given
};

}  // namespace korval
