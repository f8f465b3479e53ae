// The connection state: the network manager's answer where one runs, else a
// default route through an interface other than the loopback that is up;
// every question reads its sources afresh, so that a change shows at the
// next poll. In a network namespace of the test's own, the machine's real
// sources follow routes and interfaces added and removed.
#include "connexion.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <cstdlib>
#include <string>

namespace korval {
namespace {

TEST(Connexion, FallbackWantsAnInterfaceOtherThanTheLoopbackUp) {
  struct Cas {
    std::vector<InterfaceReseau> interfaces;
    bool connecte;
  };
  const Cas cas[] = {
      {{}, false},
      {{{true, true, "lo"}}, false},                          // the loopback alone
      {{{true, true, "lo"}, {false, false, "eth0"}}, false},  // a network card that is down
      {{{true, true, "lo"}, {true, false, "eth0"}}, true},
      {{{false, false, "eth0"}, {true, false, "eth1"}}, true},
  };
  for (const Cas& c : cas) EXPECT_EQ(interfaceHorsBoucle(c.interfaces), c.connecte);
}

TEST(Connexion, TheMachinesInterfacesIncludeItsLoopback) {
  bool boucle = false;
  for (const auto& i : interfacesReseau()) boucle |= i.boucle;
  EXPECT_TRUE(boucle);
}

TEST(Connexion, DefaultRoutesAreReadFromTheKernelsTables) {
  struct Cas {
    const char* quoi;
    std::string table;
    std::vector<std::string> routes;
  };
  const std::string entete =
      "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
  const Cas v4[] = {
      {"header only", entete, {}},
      {"a default route",
       entete + "eth0\t00000000\t0102000A\t0003\t0\t0\t0\t00000000\t0\t0\t0\n",
       {"eth0"}},
      {"a local network only",
       entete + "eth0\t0002000A\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n",
       {}},
      {"a default route that is down",
       entete + "eth0\t00000000\t0102000A\t0002\t0\t0\t0\t00000000\t0\t0\t0\n",
       {}},
      {"a rejecting default route",
       entete + "eth0\t00000000\t00000000\t0201\t0\t0\t0\t00000000\t0\t0\t0\n",
       {}},
      {"two, no end of line",
       entete + "wlan0\t00000000\t0102000A\t0003\t0\t0\t600\t00000000\t0\t0\t0\n"
                "eth1\t00000000\t0102000A\t0003\t0\t0\t100\t00000000\t0\t0\t0",
       {"wlan0", "eth1"}},
      {"damaged lines", "eth0 00000000\n\n\t\nx y z w\neth0 0 0 zz 0 0 0 0\n", {}},
  };
  for (const Cas& c : v4) EXPECT_EQ(routesParDefautIPv4(c.table), c.routes) << c.quoi;

  const std::string zero(32, '0');
  auto ligne6 = [&zero](const std::string& dest, const char* longueur, const char* drapeaux,
                        const char* interface) {
    return dest + " " + longueur + " " + zero + " 00 " + zero + " 00000400 00000001 00000000 " +
           drapeaux + "     " + interface + "\n";
  };
  const Cas v6[] = {
      {"a default route", ligne6(zero, "00", "00000003", "eth0"), {"eth0"}},
      {"the kernel's unreachable default through lo", ligne6(zero, "00", "00200200", "lo"), {}},
      {"a prefix, not a default",
       ligne6("fd000000000000000000000000000000", "40", "00000001", "eth0"),
       {}},
      {"a default route that is down", ligne6(zero, "00", "00000002", "eth0"), {}},
  };
  for (const Cas& c : v6) EXPECT_EQ(routesParDefautIPv6(c.table), c.routes) << c.quoi;
}

TEST(Connexion, WithoutAManagerADefaultRouteThroughAnInterfaceThatIsUp) {
  const InterfaceReseau lo{true, true, "lo"}, eth0{true, false, "eth0"},
      eth0Bas{false, false, "eth0"}, wlan0{true, false, "wlan0"};
  using Routes = std::optional<std::vector<std::string>>;
  struct Cas {
    const char* quoi;
    std::vector<InterfaceReseau> interfaces;
    Routes routes;
    bool connecte;
  };
  const Cas cas[] = {
      {"up, default route", {lo, eth0}, Routes{{"eth0"}}, true},
      {"up, no default route", {lo, eth0}, Routes{std::vector<std::string>{}}, false},
      {"default route through a card that is down", {lo, eth0Bas}, Routes{{"eth0"}}, false},
      {"default route through the loopback", {lo, eth0}, Routes{{"lo"}}, false},
      {"default route through another card", {lo, eth0, wlan0}, Routes{{"wlan0"}}, true},
      {"no table readable: an interface up is enough", {lo, eth0}, std::nullopt, true},
      {"no table readable, only the loopback", {lo}, std::nullopt, false},
  };
  for (const Cas& c : cas) EXPECT_EQ(connexionLocale(c.interfaces, c.routes), c.connecte) << c.quoi;
}

// A source whose state the test changes between two questions: each question
// sees the state of that moment, with a manager that answers, with one that
// cannot tell, and with none.
TEST(Connexion, EveryQuestionSeesTheStateOfThatMoment) {
  enum class Gestionnaire { repond, nesaitpas, absent };
  for (const Gestionnaire g :
       {Gestionnaire::repond, Gestionnaire::nesaitpas, Gestionnaire::absent}) {
    bool enligne = false;
    int lectures = 0;
    SourcesConnexion s;
    if (g != Gestionnaire::absent)
      s.gestionnaire = [&]() -> std::optional<bool> {
        if (g == Gestionnaire::nesaitpas) return std::nullopt;
        ++lectures;
        return enligne;
      };
    s.interfaces = [&] {
      if (g != Gestionnaire::repond) ++lectures;
      return std::vector<InterfaceReseau>{{true, true, "lo"}, {enligne, false, "eth0"}};
    };
    s.routes = [&] { return std::optional<std::vector<std::string>>{{"eth0"}}; };
    for (const bool etat : {false, true, true, false, true, false}) {
      enligne = etat;
      const int avant = lectures;
      EXPECT_EQ(etatConnexion(s), etat) << static_cast<int>(g);
      EXPECT_EQ(lectures, avant + 1) << "the source was not read again";
    }
  }
}

// --- The machine's sources in a network namespace of the test's own.

// The exit codes of the child that works in the namespace.
constexpr int kSansEspace = 77;

bool commande(const char* c) { return std::system(c) == 0; }

void ecris(const char* chemin, const std::string& texte) {
  const int fd = ::open(chemin, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return;
  [[maybe_unused]] const auto n = ::write(fd, texte.data(), texte.size());
  ::close(fd);
}

// In a forked child: a network namespace of its own (with a user namespace
// when not root), where `ip` gives it a veth pair. Returns false when the
// machine allows none of it.
bool espacePrive() {
  const uid_t uid = geteuid();
  const gid_t gid = getegid();
  if (uid == 0) {
    if (unshare(CLONE_NEWNET) != 0) return false;
  } else {
    if (unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0) return false;
    ecris("/proc/self/setgroups", "deny");
    ecris("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1");
    ecris("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
  }
  return commande(
      "ip link set lo up && ip link add k0 type veth peer name k1 && "
      "ip addr add 10.91.0.2/24 dev k0 && ip link set k1 up && ip link set k0 up "
      ">/dev/null 2>&1");
}

TEST(ConnexionEspaceReseau, TheMachinesSourcesFollowRoutesAndInterfaces) {
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (!espacePrive()) _exit(kSansEspace);
    // The program's own reader, with its application object: no manager runs here.
    int argc = 1;
    char nom[] = "test";
    char* argv[] = {nom, nullptr};
    QCoreApplication app(argc, argv);
    const SourcesConnexion sources = sourcesSysteme();
    struct Etape {
      const char* commande;
      bool connecte;
    };
    const Etape etapes[] = {
        {"true", false},  // the card is up, no default route
        {"ip route add default via 10.91.0.1", true},
        {"ip route del default", false},
        {"ip route add default via 10.91.0.1", true},
        {"ip link set k0 down", false},
        {"ip link set k0 up && ip route add default via 10.91.0.1", true},
    };
    int echecs = 0;
    for (size_t i = 0; i < std::size(etapes); ++i) {
      if (!commande(etapes[i].commande)) _exit(kSansEspace);
      if (etatConnexion(sources) != etapes[i].connecte) echecs |= 1 << i;
    }
    _exit(echecs);
  }
  int statut = 0;
  ASSERT_EQ(waitpid(pid, &statut, 0), pid);
  ASSERT_TRUE(WIFEXITED(statut));
  if (WEXITSTATUS(statut) == kSansEspace) GTEST_SKIP() << "no private network namespace here";
  EXPECT_EQ(WEXITSTATUS(statut), 0) << "steps that saw the wrong state (bits, first step = 1)";
}

}  // namespace
}  // namespace korval
