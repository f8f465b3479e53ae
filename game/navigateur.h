// The embedded web browser of the table window, as the online pages use it:
// placed over the table, shown or hidden, sent to an http address or given a
// page made of HTML text (whose relative references start at the program's
// folder), refreshed, stopped, and asked whether it is still loading; told
// when the window has shown its first frame.
#pragma once

#include <QRect>
#include <QString>
#include <QUrl>
#include <functional>

namespace korval {

class Navigateur {
 public:
  virtual ~Navigateur() = default;
  virtual void place(const QRect& zone) = 0;
  virtual void montre() = 0;
  virtual void cache() = 0;
  virtual bool visible() const = 0;
  virtual void navigue(const QUrl& adresse) = 0;
  virtual void navigueHtml(const QString& html) = 0;
  virtual void rafraichit() = 0;
  // Stops the page that is loading, if any.
  virtual void arrete() = 0;
  // The game is ending: the page that loads stops, and no page is loaded
  // any more, neither one the game asks for nor one a page goes to itself.
  virtual void ferme() { arrete(); }
  // Still loading the last page it was sent to.
  virtual bool occupe() = 0;
  // A page it is sent to loads now; false while it waits for its engine's
  // start, which a wait for the page would hold up.
  virtual bool pret() const { return true; }
  // The window has shown its first frame: a browser that waits for it to
  // start its engine starts now; any other is there already. Either calls
  // `surdemarrage` once the browser is there.
  virtual void demarre() {
    if (surdemarrage) surdemarrage();
  }
  // Called each time a page has loaded or failed.
  std::function<void()> finchargement;
  // Called once the browser is there after `demarre` (a widget of its own
  // over the window's other children), or it could not be had.
  std::function<void()> surdemarrage;
};

}  // namespace korval
