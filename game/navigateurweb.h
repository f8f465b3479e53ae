// The browser of the table window on Qt WebEngine, in the browser module
// (chargenavigateur.h). Pages made of HTML text are set with a file:// base
// at the program's folder, so that their pictures load from there. No script
// of a page opens a box over the game (PageJeu).
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QWebEngineView>

#include "navigateur.h"
class QWidget;

namespace korval {

class PageJeu;

class NavigateurWeb : public Navigateur {
 public:
  // A view child of `parent`; `dossier` is the program's folder.
  NavigateurWeb(QWidget* parent, const QString& dossier);

  QWebEngineView* vue() const { return vue_; }

  void place(const QRect& zone) override;
  void montre() override;
  void cache() override;
  bool visible() const override;
  void navigue(const QUrl& adresse) override;
  void navigueHtml(const QString& html) override;
  void rafraichit() override;
  void arrete() override;
  void ferme() override;
  bool occupe() override;

 private:
  QPointer<QWebEngineView> vue_;
  QPointer<PageJeu> page_;
  QUrl base_;
  // A navigation asked for and not started yet, and a load under way.
  bool demandee_ = false;
  QElapsedTimer depuisdemande_;
  bool encours_ = false;
};

}  // namespace korval
