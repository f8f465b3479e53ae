#include "navigateurweb.h"

#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace korval {

namespace {
// A navigation that has not started after this long is taken as failed.
constexpr qint64 kAttenteDebutMs = 15000;
}  // namespace

NavigateurWeb::NavigateurWeb(QWidget* parent, const QString& dossier)
    : vue_(new QWebEngineView(parent)), base_(QUrl::fromLocalFile(dossier)) {
  vue_->setObjectName("WebBrowser1");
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

bool NavigateurWeb::occupe() {
  if (demandee_ && depuisdemande_.elapsed() > kAttenteDebutMs) demandee_ = false;
  return demandee_ || encours_;
}

}  // namespace korval
