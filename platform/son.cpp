#include "son.h"

#include <QApplication>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

namespace korval {

Son::Son() = default;
Son::~Son() = default;

void Son::joue(const QString& fichier) {
  if (!QFileInfo(fichier).isFile()) {
    QApplication::beep();
    return;
  }
  // The effect is made at the first sound, so that a program that never
  // plays one never opens the audio device.
  if (!effet_) effet_ = std::make_unique<QSoundEffect>();
  if (fichier != fichier_) {
    fichier_ = fichier;
    effet_->setSource(QUrl::fromLocalFile(fichier));
  }
  effet_->stop();
  effet_->play();
}

}  // namespace korval
