#include "navigateurdiffere.h"

#include <QTimer>
#include <utility>

#include "passesevenements.h"

namespace korval {

namespace {
constexpr int kEntreEtapesMs = 15;
}  // namespace

NavigateurDiffere::NavigateurDiffere(Fabrique fabrique, std::vector<Etape> etapes)
    : fabrique_(std::move(fabrique)), etapes_(std::move(etapes)) {}

NavigateurDiffere::~NavigateurDiffere() = default;

void NavigateurDiffere::demarre() {
  if (etat_ != Etat::attente) return;
  etat_ = Etat::demarrage;
  avance();
}

// One step now, the next from the event loop: what came meanwhile (a click,
// a request to end) is handled between the two. The next step waits a few
// milliseconds: measured, a queued call or a timer already due when a step
// ends runs before the window's input that came during the step. A step
// never runs inside a handler's pass of the pending events (a click's, the
// play loop's entry, the help page's wait): it would hold that handler, a
// click of "Quitter" among them, for its whole length. It waits for the loop.
void NavigateurDiffere::avance() {
  if (etat_ != Etat::demarrage) return;
  if (passeencours()) return apreslespasses(&contexte_, [this] { avance(); });
  if (prochaine_ >= etapes_.size()) return cree();
  // A copy: a close during the step empties the list.
  const Etape etape = etapes_[prochaine_++];
  if (!etape()) prochaine_ = etapes_.size();
  QTimer::singleShot(kEntreEtapesMs, &contexte_, [this] { avance(); });
}

void NavigateurDiffere::cree() {
  etat_ = Etat::fini;
  etapes_.clear();
  if (fabrique_) nav_ = fabrique_();
  fabrique_ = nullptr;
  const std::optional<Page> page = std::exchange(page_, std::nullopt);
  if (nav_) {
    nav_->finchargement = [this] {
      if (finchargement) finchargement();
    };
    if (zone_) nav_->place(*zone_);
    if (visible_)
      nav_->montre();
    else
      nav_->cache();
    if (page && page->adresse)
      nav_->navigue(*page->adresse);
    else if (page)
      nav_->navigueHtml(page->html);
  }
  if (surdemarrage) surdemarrage();
}

void NavigateurDiffere::place(const QRect& zone) {
  if (nav_) return nav_->place(zone);
  zone_ = zone;
}

void NavigateurDiffere::montre() {
  if (nav_) return nav_->montre();
  visible_ = true;
}

void NavigateurDiffere::cache() {
  if (nav_) return nav_->cache();
  visible_ = false;
}

bool NavigateurDiffere::visible() const {
  return nav_ ? nav_->visible() : visible_ && etat_ != Etat::fini;
}

// Before the browser exists a page asked for replaces the one asked before,
// as it would in the browser; a stop drops it.
void NavigateurDiffere::navigue(const QUrl& adresse) {
  if (nav_) return nav_->navigue(adresse);
  if (etat_ != Etat::fini) page_ = Page{adresse, {}};
}

void NavigateurDiffere::navigueHtml(const QString& html) {
  if (nav_) return nav_->navigueHtml(html);
  if (etat_ != Etat::fini) page_ = Page{std::nullopt, html};
}

// Without a page loaded there is nothing to load again.
void NavigateurDiffere::rafraichit() {
  if (nav_) nav_->rafraichit();
}

void NavigateurDiffere::arrete() {
  if (nav_) return nav_->arrete();
  page_.reset();
}

bool NavigateurDiffere::pret() const { return etat_ == Etat::fini; }

void NavigateurDiffere::ferme() {
  if (nav_) return nav_->ferme();
  etat_ = Etat::fini;
  etapes_.clear();
  fabrique_ = nullptr;
  page_.reset();
}

// An address waits for the browser as a navigation not started yet: busy. A
// page of HTML text is set at once when the browser starts.
bool NavigateurDiffere::occupe() {
  if (nav_) return nav_->occupe();
  return page_ && page_->adresse;
}

}  // namespace korval
