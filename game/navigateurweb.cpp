#include "navigateurweb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <csignal>
#include <cstdio>

#include "lignepage.h"

namespace korval {

namespace {
// A navigation that has not started after this long is taken as failed.
constexpr qint64 kAttenteDebutMs = 15000;
// What pages say on standard error: so many lines a minute at most
// (lignepage.h for each line).
constexpr int kLignesParMinute = 20;
constexpr int kMinuteMs = 60000;
// A page whose console says more than this in a minute (console.log and
// console.info included) is stopped. Each
// message crosses from the page's process to the game's, where the messages
// wait for the window's thread, and they come faster than it takes them: a
// page writing in a loop made both processes grow by gigabytes in minutes,
// and no setting of the engine bounds them.
constexpr int kConsoleParMinute = 10000;
// What shows in place of a page that was stopped.
const char kPageArretee[] =
    "<BODY BGCOLOR=Silver><CENTER><B><Font color=Red>La page a été arrêtée : elle écrivait sans "
    "fin dans sa console</Font> </B></CENTER>";
}  // namespace

// The browser's page. What a page's scripts say through alert(), confirm()
// and prompt() never opens a box over the game, where a page could keep one
// open for ever: it is written on standard error, a confirmation is answered
// no and a question is cancelled. The question of a page that asks not to be
// left is answered yes, so that the game's own pages still replace it. Its
// console's warnings and errors (an uncaught error among them) are written
// the same way, rather than by Qt as the page wrote them; a page whose
// console says too much in a minute is stopped. Once closed, the page goes
// nowhere any more.
class PageJeu : public QWebEnginePage {
 public:
  explicit PageJeu(QObject* parent) : QWebEnginePage(parent) {
    finminute_.setSingleShot(true);
    QObject::connect(&finminute_, &QTimer::timeout, this, [this] { finitminute(); });
    // Each page counts its console from its start, the page that replaces
    // a stopped one aside.
    QObject::connect(this, &QWebEnginePage::loadStarted, this, [this] {
      if (versarret_) {
        versarret_ = false;
        return;
      }
      arretee_ = false;
      console_ = 0;
    });
    QObject::connect(this, &QWebEnginePage::renderProcessTerminated, this, [this] {
      if (!tuee_) return;
      tuee_ = false;
      if (!ferme_) montrearret();
    });
  }
  ~PageJeu() override { finitminute(); }

  void ferme() {
    ferme_ = true;
    finitminute();
  }

 protected:
  void javaScriptAlert(const QUrl& origine, const QString& texte) override {
    ecris(origine.toString(), "alert", texte);
  }
  bool javaScriptConfirm(const QUrl& origine, const QString& texte) override {
    // The words Qt gives to a page's own question before it is left.
    if (texte == QCoreApplication::translate("QWebEnginePage",
                                             "Are you sure you want to leave this page? Changes "
                                             "that you made may not be saved."))
      return true;
    ecris(origine.toString(), "confirm, réponse non", texte);
    return false;
  }
  bool javaScriptPrompt(const QUrl& origine, const QString& texte, const QString&,
                        QString*) override {
    ecris(origine.toString(), "prompt, annulé", texte);
    return false;
  }
  // What the page logs for itself (console.log, console.info) is left out,
  // as Qt leaves it out by default.
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel niveau, const QString& texte,
                                int numero, const QString& source) override {
    if (!compteconsole()) return;
    if (niveau == InfoMessageLevel) return;
    ecris(source + QLatin1Char(':') + QString::number(numero),
          niveau == WarningMessageLevel ? "console, avertissement" : "console, erreur", texte);
  }
  bool acceptNavigationRequest(const QUrl& adresse, NavigationType type, bool principal) override {
    return !ferme_ && QWebEnginePage::acceptNavigationRequest(adresse, type, principal);
  }

 private:
  // A page that writes in a loop fills no log: so many lines a minute, from
  // the first of the minute; the rest is counted, and one line says how
  // many were left out when the minute is over (or the page closes first).
  void ecris(const QString& origine, const char* quoi, const QString& texte) {
    commenceminute();
    if (lignes_ >= kLignesParMinute) {
      ++omis_;
      return;
    }
    ++lignes_;
    std::fprintf(stderr, "%s\n", lignepage(origine, quoi, texte).constData());
    std::fflush(stderr);
  }
  void commenceminute() {
    if (minute_.isValid()) return;
    minute_.start();
    finminute_.start(kMinuteMs);
  }
  // Counts a message of the console; false once the page said too much in
  // the minute: the page is then stopped, replaced by a page that says so,
  // and the rest of the minute's messages (those that were on their way) are
  // left out.
  bool compteconsole() {
    commenceminute();
    if (++console_ <= kConsoleParMinute) return true;
    ++omis_;
    if (!arretee_ && !ferme_) {
      arretee_ = true;
      std::fprintf(stderr, "%s\n",
                   lignepage(url().toString(), "arrêtée",
                             QStringLiteral("plus de %1 messages de sa console en une minute")
                                 .arg(kConsoleParMinute))
                       .constData());
      std::fflush(stderr);
      arrete();
    }
    return false;
  }
  // The page's process ends at once (its script may turn in a loop that lets
  // nothing else run there, not even a navigation), and the page that says
  // why takes its place in a new one once the engine has seen that end.
  void arrete() {
    const qint64 pid = renderProcessPid();
    if (pid > 0 && ::kill(static_cast<pid_t>(pid), SIGKILL) == 0) {
      tuee_ = true;
      return;
    }
    montrearret();
  }
  void montrearret() {
    versarret_ = true;
    setHtml(QString::fromUtf8(kPageArretee));
  }
  void finitminute() {
    finminute_.stop();
    if (omis_ > 0) {
      std::fprintf(stderr,
                   "korval32: %lld autres messages de la page n'ont pas été écrits (plus de %d "
                   "en une minute).\n",
                   omis_, kLignesParMinute);
      std::fflush(stderr);
    }
    omis_ = 0;
    lignes_ = 0;
    console_ = 0;
    minute_.invalidate();
  }

  bool ferme_ = false;
  QElapsedTimer minute_;  // invalid: no minute under way
  QTimer finminute_;
  int lignes_ = 0;
  long long omis_ = 0;
  long long console_ = 0;   // messages of the console in the minute
  bool arretee_ = false;    // the page was stopped
  bool tuee_ = false;       // its process was ended, and the engine has not seen it yet
  bool versarret_ = false;  // the page that replaces it is asked for
};

NavigateurWeb::NavigateurWeb(QWidget* parent, const QString& dossier)
    : vue_(new QWebEngineView(parent)), base_(QUrl::fromLocalFile(dossier)) {
  vue_->setObjectName("WebBrowser1");
  page_ = new PageJeu(vue_);
  vue_->setPage(page_);
  QObject::connect(vue_->page(), &QWebEnginePage::loadingChanged, vue_,
                   [this](const QWebEngineLoadingInfo& info) {
                     // The last event tells: a load that another replaced
                     // may end without a word, or after the new one started.
                     if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
                       demandee_ = false;
                       encours_ = true;
                       return;
                     }
                     encours_ = false;
                     if (finchargement) finchargement();
                   });
}

void NavigateurWeb::place(const QRect& zone) {
  if (vue_) vue_->setGeometry(zone);
}

void NavigateurWeb::montre() {
  if (vue_) vue_->show();
}

void NavigateurWeb::cache() {
  if (!vue_ || vue_->isHidden()) return;
  vue_->hide();
  // What lay under the page is drawn again at once from the window's own
  // widgets, rather than left to the browser's last composed frame.
  if (QWidget* fenetre = vue_->parentWidget()) fenetre->update(vue_->geometry());
}

bool NavigateurWeb::visible() const { return vue_ && vue_->isVisible(); }

void NavigateurWeb::navigue(const QUrl& adresse) {
  if (!vue_) return;
  demandee_ = true;
  depuisdemande_.start();
  vue_->setUrl(adresse);
}

void NavigateurWeb::navigueHtml(const QString& html) {
  if (vue_) vue_->setHtml(html, base_);
}

void NavigateurWeb::rafraichit() {
  if (vue_) vue_->reload();
}

void NavigateurWeb::arrete() {
  demandee_ = false;
  encours_ = false;
  if (vue_) vue_->stop();
}

void NavigateurWeb::ferme() {
  if (page_) page_->ferme();
  arrete();
}

bool NavigateurWeb::occupe() {
  if (demandee_ && depuisdemande_.elapsed() > kAttenteDebutMs) demandee_ = false;
  return demandee_ || encours_;
}

}  // namespace korval
