// The browser of the table window, started after the window's first frame:
// starting the browser engine takes longer than everything else the window
// shows at start. Until `demarre` it keeps what it is asked (its place,
// shown or hidden, the last page asked for) and answers for the browser that
// does not exist yet; `demarre` creates the browser and hands it all of it,
// in that order. A browser that could not be created leaves it inert.
#pragma once

#include <QRect>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

#include "navigateur.h"

namespace korval {

class NavigateurDiffere : public Navigateur {
 public:
  // Creates the real browser; null when it cannot be.
  using Fabrique = std::function<std::unique_ptr<Navigateur>()>;
  explicit NavigateurDiffere(Fabrique fabrique);
  ~NavigateurDiffere() override;

  // Creates the browser, once; later calls do nothing.
  void demarre() override;
  // The browser exists.
  bool existe() const { return nav_ != nullptr; }

  void place(const QRect& zone) override;
  void montre() override;
  void cache() override;
  bool visible() const override;
  void navigue(const QUrl& adresse) override;
  void navigueHtml(const QString& html) override;
  void rafraichit() override;
  void arrete() override;
  // Before the browser exists: the page asked for is dropped and the browser
  // is never created.
  void ferme() override;
  bool occupe() override;

 private:
  // A page asked for before the browser exists: an address or HTML text.
  struct Page {
    std::optional<QUrl> adresse;
    QString html;
  };

  Fabrique fabrique_;
  bool tente_ = false;  // `demarre` ran
  std::unique_ptr<Navigateur> nav_;
  std::optional<QRect> zone_;
  bool visible_ = true;  // a child of the window is shown with it
  std::optional<Page> page_;
};

}  // namespace korval
