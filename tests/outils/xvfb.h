// An X server of the test's own (Xvfb), so that a test that changes the
// display or drives programs with input events disturbs no other test running
// beside it. Stopped by the destructor.
#pragma once

#include <QProcess>
#include <QString>

namespace korval::test {

class XvfbPrive {
 public:
  // A screen of `largeur` × `hauteur` in 24-bit colour.
  XvfbPrive(int largeur = 1920, int hauteur = 1080);
  ~XvfbPrive();
  XvfbPrive(const XvfbPrive&) = delete;
  XvfbPrive& operator=(const XvfbPrive&) = delete;

  // ":N", for DISPLAY; empty when Xvfb could not start.
  const QString& affichage() const { return affichage_; }

 private:
  QProcess processus_;
  QString affichage_;
};

}  // namespace korval::test
