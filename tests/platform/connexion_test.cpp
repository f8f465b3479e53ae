// The connection state's fallback when no reachability backend answers: an
// interface other than the loopback that is up.
#include "connexion.h"

#include <gtest/gtest.h>

namespace korval {
namespace {

TEST(Connexion, FallbackWantsAnInterfaceOtherThanTheLoopbackUp) {
  struct Cas {
    std::vector<InterfaceReseau> interfaces;
    bool connecte;
  };
  const Cas cas[] = {
      {{}, false},
      {{{true, true}}, false},                  // the loopback alone
      {{{true, true}, {false, false}}, false},  // a network card that is down
      {{{true, true}, {true, false}}, true},
      {{{false, false}, {true, false}}, true},
  };
  for (const Cas& c : cas) EXPECT_EQ(interfaceHorsBoucle(c.interfaces), c.connecte);
}

TEST(Connexion, TheMachinesInterfacesIncludeItsLoopback) {
  bool boucle = false;
  for (const auto& i : interfacesReseau()) boucle |= i.boucle;
  EXPECT_TRUE(boucle);
}

}  // namespace
}  // namespace korval
