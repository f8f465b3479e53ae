// The browser of the table window, started after the window's first frame:
// starting the browser engine takes longer than everything else the window
// shows at start. Until the browser exists it keeps what it is asked (its
// place, shown or hidden, the last page asked for) and answers for the
// browser that does not exist yet; `demarre` starts it and hands it all of
// it, in that order. The start may come in steps (loading the engine's
// libraries, starting the engine, ...): each runs from the event loop after
// the one before (never inside a handler's pass of the pending events), so
// that the window answers between two steps, and a close meanwhile stops the
// steps left. A browser that could not be created leaves it inert.
#pragma once

#include <QObject>
#include <QRect>
#include <QString>
#include <QUrl>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "navigateur.h"

namespace korval {

class NavigateurDiffere : public Navigateur {
 public:
  // Creates the real browser; null when it cannot be.
  using Fabrique = std::function<std::unique_ptr<Navigateur>()>;
  // A step before the creation; false: the browser cannot be had, and the
  // creation follows at once (it says why, or gives null).
  using Etape = std::function<bool()>;
  explicit NavigateurDiffere(Fabrique fabrique, std::vector<Etape> etapes = {});
  ~NavigateurDiffere() override;

  // Starts the browser, once; later calls do nothing. Without steps it is
  // created now; with steps, the first runs now and each that follows, then
  // the creation, from the event loop.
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
  // Before the browser exists: the page asked for is dropped, the steps
  // left are not run and the browser is never created.
  void ferme() override;
  bool occupe() override;
  // Once the browser is created, could not be, or was closed.
  bool pret() const override;

 private:
  // A page asked for before the browser exists: an address or HTML text.
  struct Page {
    std::optional<QUrl> adresse;
    QString html;
  };
  enum class Etat {
    attente,    // `demarre` not called yet
    demarrage,  // steps under way
    fini,       // created, not had, or closed
  };

  // Runs the next step, or creates the browser once none is left.
  void avance();
  void cree();

  Fabrique fabrique_;
  std::vector<Etape> etapes_;
  std::size_t prochaine_ = 0;
  Etat etat_ = Etat::attente;
  std::unique_ptr<Navigateur> nav_;
  std::optional<QRect> zone_;
  bool visible_ = true;  // a child of the window is shown with it
  std::optional<Page> page_;
  // The steps' calls from the event loop end with it.
  QObject contexte_;
};

}  // namespace korval
