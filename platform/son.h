// Asynchronous play of a wave file: the call returns at once, and a new sound
// replaces one still playing. A file that is missing plays the system's beep
// instead, as the system's own sound call did.
#pragma once

#include <QString>
#include <memory>

class QSoundEffect;

namespace korval {

class Son {
 public:
  Son();
  ~Son();
  Son(const Son&) = delete;
  Son& operator=(const Son&) = delete;

  void joue(const QString& fichier);

 private:
  std::unique_ptr<QSoundEffect> effet_;
  QString fichier_;
};

}  // namespace korval
