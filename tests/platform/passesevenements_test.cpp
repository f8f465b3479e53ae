// The passes of the pending events that handlers run: known while they run
// (an event loop started inside one, a dialog's, is no pass), numbered in the
// order they start, and what waits for them runs from the loop once they are
// over, unless its context has gone meanwhile.
#include "passesevenements.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "attente.h"

namespace korval {
namespace {

// Runs `f` from the events, once they run.
void poste(std::function<void()> f) {
  QMetaObject::invokeMethod(qApp, std::move(f), Qt::QueuedConnection);
}

TEST(PassesEvenements, APassIsKnownWhileItRunsAndAnEventLoopInsideItIsNone) {
  std::vector<std::string> vus;
  auto note = [&vus](const char* ou) {
    vus.push_back(std::string(ou) + (passeencours() ? ": passe" : ": hors passe"));
  };
  note("avant");
  poste([&] {
    note("dans la passe");
    QEventLoop boucle;  // as a dialog's
    poste([&] {
      note("dans la boucle");
      poste([&] { note("dans une passe de la boucle"); });
      laissepasser();
      boucle.quit();
    });
    boucle.exec();
    note("apres la boucle");
  });
  laissepasser();
  note("apres");
  EXPECT_EQ(vus, (std::vector<std::string>{"avant: hors passe", "dans la passe: passe",
                                           "dans la boucle: hors passe",
                                           "dans une passe de la boucle: passe",
                                           "apres la boucle: passe", "apres: hors passe"}));
}

// A stretch of several passes is one: what happened during it reads at
// least its number, what happened before it less.
TEST(PassesEvenements, PassesAreNumberedInTheOrderTheyStart) {
  const std::uint64_t avant = numeropasse();
  std::uint64_t pendant = 0, interieure = 0;
  {
    const PasseEvenements attente;
    EXPECT_EQ(attente.numero(), avant + 1);
    poste([&] { pendant = numeropasse(); });
    interieure = laissepasser();
    EXPECT_TRUE(passeencours());
  }
  EXPECT_EQ(interieure, avant + 2);
  EXPECT_GE(pendant, interieure);
  EXPECT_FALSE(passeencours());
}

// Handed over inside a pass, work runs once the events run outside any
// pass: not in a pass that follows at once, and never once its context
// has gone.
TEST(PassesEvenements, WhatWaitsForThePassesRunsFromTheLoopWhileItsContextLives) {
  std::vector<std::string> vus;
  auto contexte = std::make_unique<QObject>();
  QObject garde;
  poste([&] {
    apreslespasses(contexte.get(), [&vus] { vus.push_back("sans contexte"); });
    apreslespasses(&garde,
                   [&vus] { vus.push_back(passeencours() ? "dans une passe" : "hors passe"); });
  });
  laissepasser();
  laissepasser();
  EXPECT_TRUE(vus.empty());
  contexte.reset();
  ASSERT_TRUE(test::attendsQue([&vus] { return !vus.empty(); }, 10000, 5));
  QCoreApplication::processEvents();
  EXPECT_EQ(vus, (std::vector<std::string>{"hors passe"}));
}

}  // namespace
}  // namespace korval
