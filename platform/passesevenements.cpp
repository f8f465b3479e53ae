#include "passesevenements.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <utility>
#include <vector>

namespace korval {

namespace {

struct EnAttente {
  QPointer<QObject> contexte;
  std::function<void()> f;
};

struct Passes {
  // The event loop level at which each open pass started, innermost last.
  std::vector<int> niveaux;
  std::uint64_t commencees = 0;
  std::vector<EnAttente> attente;
  QPointer<QAbstractEventDispatcher> surveille;
};

Passes& passes() {
  static Passes p;
  return p;
}

int niveauBoucle() { return QThread::currentThread()->loopLevel(); }

// The events run (the loop is about to wait for them, or has woken): outside
// any pass, what waited for that is queued on the loop, and runs there, not
// inside this call, which comes from the loop's machinery.
void reveille() {
  Passes& p = passes();
  if (p.attente.empty() || passeencours()) return;
  for (EnAttente& a : std::exchange(p.attente, {}))
    if (a.contexte)
      QMetaObject::invokeMethod(a.contexte.data(), std::move(a.f), Qt::QueuedConnection);
}

}  // namespace

PasseEvenements::PasseEvenements() {
  Passes& p = passes();
  p.niveaux.push_back(niveauBoucle());
  numero_ = ++p.commencees;
}

PasseEvenements::~PasseEvenements() { passes().niveaux.pop_back(); }

std::uint64_t laissepasser(QEventLoop::ProcessEventsFlags drapeaux, int ms) {
  const PasseEvenements passe;
  if (ms >= 0)
    QCoreApplication::processEvents(drapeaux, ms);
  else
    QCoreApplication::processEvents(drapeaux);
  return passe.numero();
}

bool passeencours() {
  const Passes& p = passes();
  return !p.niveaux.empty() && p.niveaux.back() == niveauBoucle();
}

std::uint64_t numeropasse() { return passes().commencees; }

void apreslespasses(QObject* contexte, std::function<void()> f) {
  Passes& p = passes();
  p.attente.push_back({contexte, std::move(f)});
  QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance();
  if (d && p.surveille != d) {
    p.surveille = d;
    QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, d, reveille);
    QObject::connect(d, &QAbstractEventDispatcher::awake, d, reveille);
  }
}

}  // namespace korval
