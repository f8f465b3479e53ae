// In the browser's place when it cannot start (its module missing, damaged,
// ...): the page area says, in plain text, that the help and online score
// pages are unavailable and why. It is shown and hidden as the browser would
// be (the help button brings it and takes it away); the pages asked of it
// are not shown, and it is never busy.
#pragma once

#include <QLabel>
#include <QPointer>
#include <QString>

#include "navigateur.h"

class QWidget;

namespace korval {

class NavigateurAbsent : public Navigateur {
 public:
  // A child of `parent`, saying `message`.
  NavigateurAbsent(QWidget* parent, const QString& message);

  QLabel* etiquette() const { return etiquette_; }

  void place(const QRect& zone) override;
  void montre() override;
  void cache() override;
  bool visible() const override;
  void navigue(const QUrl&) override {}
  void navigueHtml(const QString&) override {}
  void rafraichit() override {}
  void arrete() override {}
  bool occupe() override { return false; }

 private:
  QPointer<QLabel> etiquette_;
};

}  // namespace korval
