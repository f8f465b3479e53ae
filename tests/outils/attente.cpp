/*
 * Polls `condition` until it holds or `garde` ms pass, and returns one last try once the guard is
 * spent; between tries it pumps Qt events in 5 ms steps for `pas` ms, or just sleeps without an
 * application.
 */
#include "attente.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>

namespace korval::test {

bool attendsQue(const std::function<bool()>& condition, int garde, int pas) {
  QElapsedTimer depuis;
  depuis.start();
  while (!condition()) {
    if (depuis.elapsed() >= garde) return condition();
    if (QCoreApplication::instance()) {
      const QDeadlineTimer fin(pas);
      while (!fin.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, int(fin.remainingTime()));
        QThread::msleep(5);
      }
    } else {
      QThread::msleep(pas);
    }
  }
  return true;
}

}  // namespace korval::test
