#include "navigateurdiffere.h"

#include <utility>

namespace korval {

NavigateurDiffere::NavigateurDiffere(Fabrique fabrique) : fabrique_(std::move(fabrique)) {}

NavigateurDiffere::~NavigateurDiffere() = default;

void NavigateurDiffere::demarre() {
  if (tente_) return;
  tente_ = true;
  if (fabrique_) nav_ = fabrique_();
  fabrique_ = nullptr;
  const std::optional<Page> page = std::exchange(page_, std::nullopt);
  if (!nav_) return;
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

bool NavigateurDiffere::visible() const { return nav_ ? nav_->visible() : visible_ && !tente_; }

// Before the browser exists a page asked for replaces the one asked before,
// as it would in the browser; a stop drops it.
void NavigateurDiffere::navigue(const QUrl& adresse) {
  if (nav_) return nav_->navigue(adresse);
  if (!tente_) page_ = Page{adresse, {}};
}

void NavigateurDiffere::navigueHtml(const QString& html) {
  if (nav_) return nav_->navigueHtml(html);
  if (!tente_) page_ = Page{std::nullopt, html};
}

// Without a page loaded there is nothing to load again.
void NavigateurDiffere::rafraichit() {
  if (nav_) nav_->rafraichit();
}

void NavigateurDiffere::arrete() {
  if (nav_) return nav_->arrete();
  page_.reset();
}

void NavigateurDiffere::ferme() {
  if (nav_) return nav_->ferme();
  tente_ = true;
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
