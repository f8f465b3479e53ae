// The registry INI view: where keys live, names without regard to case, typed reads,
// exact values, damaged files and interrupted saves.
#include "registre.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "contenuini.h"

namespace korval {
namespace {

namespace fs = std::filesystem;

std::string lis(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

void ecris(const fs::path& p, const std::string& texte) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << texte;
}

// In a child process: a save that may write only 12000 bytes of a larger file, as a
// full disk or a crash in the middle would leave it. Exits 3 when the save failed.
void enregistreLaMoitie() {
  VueRegistre vue("VESPANE\\KORVAL 2");
  for (int i = 0; i < 200; ++i) {
    vue.ecrisTexte("Score", "rang_" + std::to_string(i), std::string(100, 'n'));
  }
  ::signal(SIGXFSZ, SIG_IGN);
  const rlimit limite{12000, 12000};
  ::setrlimit(RLIMIT_FSIZE, &limite);
  try {
    vue.enregistre();
  } catch (const ErreurRegistre&) {
    std::_Exit(3);
  }
  std::_Exit(0);
}

class Registre : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dossier_.isValid());
    racine_ = dossier_.path().toStdString();
    ::setenv("XDG_CONFIG_HOME", racine_.c_str(), 1);
  }
  QTemporaryDir dossier_;
  fs::path racine_;
};

TEST_F(Registre, UneCleEstUnFichierDuDossierDeConfiguration) {
  struct Cas {
    const char* cle;
    const char* fichier;
  } cas[] = {
      {"SOFTWARE\\VESPANE\\KORVAL 2", "VESPANE/KORVAL 2.ini"},
      {"software\\Maison\\Autre", "Maison/Autre.ini"},
      {"VESPANE\\KORVAL 3", "VESPANE/KORVAL 3.ini"},
      {"\\SOFTWARE\\\\Seul\\", "Seul.ini"},
  };
  for (const auto& c : cas) {
    VueRegistre vue(c.cle);
    EXPECT_EQ(vue.fichier(), racine_ / c.fichier) << c.cle;
    EXPECT_TRUE(fs::is_regular_file(vue.fichier())) << "opening creates the key: " << c.cle;
    EXPECT_EQ(fs::file_size(vue.fichier()), 0u) << c.cle;
  }
}

TEST_F(Registre, UneCleExistanteEstRetrouveeQuelleQueSoitSaCasse) {
  { VueRegistre("SOFTWARE\\VESPANE\\KORVAL 2").ecrisTexte("Version", "V", "2.41"); }
  VueRegistre autre("Software\\vespane\\korval 2");
  EXPECT_EQ(autre.fichier(), racine_ / "VESPANE/KORVAL 2.ini");
  EXPECT_EQ(autre.lisTexte("version", "v", "0.99"), "2.41");
  EXPECT_FALSE(fs::exists(racine_ / "vespane"));
}

TEST_F(Registre, UneCleQuiNePeutEtreUnFichierEstRefusee) {
  for (const char* cle : {"", "SOFTWARE", "\\\\", "A\\..\\B", "A\\.", "A/B\\C"}) {
    EXPECT_THROW(VueRegistre{cle}, ErreurRegistre) << cle;
  }
  EXPECT_TRUE(fs::is_empty(racine_)) << "a refused key creates nothing";
}

TEST_F(Registre, SansXdgLeDossierEstCeluiDeHome) {
  ::setenv("HOME", racine_.c_str(), 1);
  for (const char* xdg : {"", "relatif/config"}) {
    ::setenv("XDG_CONFIG_HOME", xdg, 1);
    EXPECT_EQ(VueRegistre::dossierConfiguration(), racine_ / ".config") << xdg;
  }
  ::unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(VueRegistre("VESPANE\\K").fichier(), racine_ / ".config/VESPANE/K.ini");
}

TEST_F(Registre, LesNomsSeComparentSansLaCasseEtGardentLeurEcriture) {
  {
    VueRegistre vue("VESPANE\\KORVAL 2");
    vue.ecrisEntier("Options", "ValeurPrise", 60);
    vue.ecrisBooleen("Options", "Sound", true);
    vue.ecrisEntier("options", "valeurprise", 70);
    vue.ecrisBooleen("OPTIONS", "sound", false);
    EXPECT_EQ(vue.lisEntier("OPTIONS", "VALEURPRISE", 50), 70);
    EXPECT_TRUE(vue.sectionExiste("oPtIoNs"));
    EXPECT_TRUE(vue.valeurExiste("options", "SOUND"));
    EXPECT_FALSE(vue.valeurExiste("options", "music"));
  }
  EXPECT_EQ(lis(racine_ / "VESPANE/KORVAL 2.ini"), "[Options]\nValeurPrise=70\nSound=0\n");
}

TEST_F(Registre, LesLecturesTypeesDonnentLeurDefautPourUnTexteIllisible) {
  struct Cas {
    const char* texte;
    int entier;  // with default -7
    bool vrai;   // with default true
    bool faux;   // with default false
  } cas[] = {
      {"1", 1, true, true},
      {"0", 0, false, false},
      {"2", 2, true, true},
      {"-3", -3, true, true},
      {" 12 ", 12, true, true},
      {"+5", 5, true, true},
      {"x", -7, true, false},
      {"", -7, true, false},
      {"12abc", -7, true, false},
      {"1.5", -7, true, false},
      {"99999999999", -7, true, false},
  };
  VueRegistre vue("VESPANE\\Types");
  for (const auto& c : cas) {
    vue.ecrisTexte("S", "v", c.texte);
    EXPECT_EQ(vue.lisEntier("S", "v", -7), c.entier) << '"' << c.texte << '"';
    EXPECT_EQ(vue.lisBooleen("S", "v", true), c.vrai) << '"' << c.texte << '"';
    EXPECT_EQ(vue.lisBooleen("S", "v", false), c.faux) << '"' << c.texte << '"';
  }
  EXPECT_EQ(vue.lisTexte("S", "absent", "défaut"), "défaut");
  EXPECT_EQ(vue.lisTexte("Absente", "v", "défaut"), "défaut");
}

TEST_F(Registre, LesValeursEtLesNomsSontGardesExactement) {
  const std::pair<std::string, std::string> valeurs[] = {
      {"rang_0", "Nous  500 - Eux 300  "},
      {"egal", "a=b=c"},
      {"lignes", "un\ndeux\r\ntrois"},
      {"barres", "\\\\serveur\\partage\\"},
      {"vide", ""},
      {"crochets", "[Section]"},
      {"nom=avec égal", "Trèfle"},
      {"[crochet", "x]"},
      {"a\\n", "pas une fin de ligne"},
      {" blancs ", " autour "},
  };
  {
    VueRegistre vue("VESPANE\\Exact");
    for (const auto& [n, v] : valeurs) vue.ecrisTexte("Sec]tion", n, v);
    vue.enregistre();
  }
  VueRegistre relue("VESPANE\\Exact");
  for (const auto& [n, v] : valeurs) {
    EXPECT_TRUE(relue.valeurExiste("Sec]tion", n)) << n;
    EXPECT_EQ(relue.lisTexte("Sec]tion", n, "absent"), v) << n;
  }
}

TEST_F(Registre, UnFichierEndommageGardeToutCeQuiSeLitEtSeReecritPropre) {
  const fs::path fichier = racine_ / "VESPANE/KORVAL 2.ini";
  ecris(fichier, std::string("valeur=avant toute section\r\n"
                             "[Options]\r\n"
                             "valeurprise=75\r\n"
                             "ligne sans signe\r\n"
                             "\x01\x02\xff\xfe des octets\r\n"
                             "pointspartie=abc\r\n"
                             "[NOMS\r\n"
                             "\r\n"
                             "[Score]\n"
                             "rang_0=Nous 500 - Eux 300 \n"
                             "rang_1=premier\n"
                             "RANG_1=second\n"
                             "[options]\n"
                             "Sound=1\n"
                             "Douze"));  // cut in the middle of a line
  {
    VueRegistre vue("SOFTWARE\\VESPANE\\KORVAL 2");
    EXPECT_EQ(vue.lisEntier("Options", "valeurprise", 50), 75);
    EXPECT_EQ(vue.lisEntier("Options", "pointspartie", 500), 500) << "no number: the default";
    EXPECT_EQ(vue.lisTexte("Options", "pointspartie", ""), "abc") << "the text stays readable";
    EXPECT_TRUE(vue.lisBooleen("Options", "sound", false))
        << "a repeated section adds to the first";
    EXPECT_FALSE(vue.lisBooleen("Options", "Douze", false));
    EXPECT_EQ(vue.lisTexte("Score", "rang_0", ""), "Nous 500 - Eux 300 ");
    EXPECT_EQ(vue.lisTexte("Score", "rang_1", ""), "second") << "the later line wins";
    EXPECT_FALSE(vue.valeurExiste("Options", "valeur"));
    vue.ecrisTexte("Version", "V", "2.41");
  }
  EXPECT_EQ(lis(fichier),
            "[Options]\n"
            "valeurprise=75\n"
            "pointspartie=abc\n"
            "Sound=1\n"
            "\n"
            "[Score]\n"
            "rang_0=Nous 500 - Eux 300 \n"
            "rang_1=second\n"
            "\n"
            "[Version]\n"
            "V=2.41\n");
}

TEST_F(Registre, UnEnregistrementInterrompuLaisseLeFichierPrecedentEntier) {
  const fs::path dossier = racine_ / "VESPANE";
  std::string avant;
  {
    VueRegistre vue("VESPANE\\KORVAL 2");
    for (int i = 0; i < 200; ++i) vue.ecrisTexte("Score", "rang_" + std::to_string(i), "ancien");
    vue.enregistre();
    avant = lis(vue.fichier());
  }
  EXPECT_EXIT(enregistreLaMoitie(), ::testing::ExitedWithCode(3), "");
  EXPECT_EQ(lis(dossier / "KORVAL 2.ini"), avant);
  int fichiers = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dossier)) ++fichiers;
  EXPECT_EQ(fichiers, 1) << "no temporary file is left behind";
}

TEST_F(Registre, LaFermetureEnregistreLesEcrituresEnAttente) {
  { VueRegistre("VESPANE\\K").ecrisTexte("NOMS", "JOUEUR 1", "Alice"); }
  EXPECT_EQ(VueRegistre("VESPANE\\K").lisTexte("noms", "joueur 1", ""), "Alice");
}

// A save killed in the middle leaves ".<file>.tmp-<pid>-<n>"; the next opening removes
// exactly those whose process is gone, beside the file and beside a link's target.
TEST_F(Registre, LesTemporairesAbandonnesSeulsSontSupprimesALOuverture) {
  const pid_t mort = ::fork();
  if (mort == 0) ::_exit(0);
  ::waitpid(mort, nullptr, 0);
  const std::string m = std::to_string(mort);
  const fs::path dossier = racine_ / "VESPANE";
  struct Cas {
    std::string nom;
    bool supprime;
  } cas[] = {
      {".KORVAL 2.ini.tmp-" + m + "-3141592653", true},
      // This process saves nothing while it opens; its parent's save may be under way.
      {".KORVAL 2.ini.tmp-" + std::to_string(::getpid()) + "-5", true},
      {".KORVAL 2.ini.tmp-" + std::to_string(::getppid()) + "-5", false},
      {".KORVAL 2.ini.tmp-" + m + "-", false},
      {".KORVAL 2.ini.tmp-" + m + "-12x", false},
      {".KORVAL 2.ini.tmp-0-1", false},
      {"KORVAL 2.ini.tmp-" + m + "-1", false},
      {".korval 2.ini.tmp-" + m + "-1", false},
      {".Autre.ini.tmp-" + m + "-1", false},
  };
  ecris(dossier / "KORVAL 2.ini", "[Score]\nrang_0=A\n");
  for (const auto& c : cas) ecris(dossier / c.nom, "[Score]\nrang_0=B");
  fs::create_directories(dossier / (".KORVAL 2.ini.tmp-" + m + "-7"));
  // A settings file that is a link: the temporaries of a save sit beside its target.
  ecris(racine_ / "ailleurs/vrai.ini", "[S]\nv=1\n");
  ecris(racine_ / ("ailleurs/.vrai.ini.tmp-" + m + "-1"), "[S]\nv=");
  fs::create_symlink("../ailleurs/vrai.ini", dossier / "Lien.ini");

  EXPECT_EQ(VueRegistre("VESPANE\\KORVAL 2").lisTexte("Score", "rang_0", ""), "A");
  for (const auto& c : cas) EXPECT_EQ(fs::exists(dossier / c.nom), !c.supprime) << c.nom;
  EXPECT_TRUE(fs::is_directory(dossier / (".KORVAL 2.ini.tmp-" + m + "-7")));
  EXPECT_EQ(VueRegistre("VESPANE\\Lien").lisTexte("S", "v", ""), "1");
  EXPECT_FALSE(fs::exists(racine_ / ("ailleurs/.vrai.ini.tmp-" + m + "-1")));
}

// The reason the key "VESPANE\KORVAL 2" is refused for, opened in a child process so that
// an open that waits for ever or a read without end cannot hold the test: "ouverte" when
// the view opened, else what ended the child.
std::string raisonDuRefus() {
  int tube[2];
  if (::pipe(tube) != 0) return "pas de tube";
  const pid_t fils = ::fork();
  if (fils == 0) {
    ::close(tube[0]);
    ::alarm(20);  // against a wait: opening a key takes a millisecond
    // Against a read without end: 1 GiB more than the process holds.
    rlim_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    const rlim_t limite = pages * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (rlim_t{1} << 30);
    const rlimit memoire{limite, limite};
    ::setrlimit(RLIMIT_AS, &memoire);
    std::string r = "ouverte";
    try {
      const VueRegistre vue("VESPANE\\KORVAL 2");
    } catch (const ErreurRegistre& e) {
      r = e.raison();
    } catch (const std::bad_alloc&) {
      r = "mémoire épuisée";
    }
    [[maybe_unused]] const auto n = ::write(tube[1], r.data(), r.size());
    ::_exit(0);
  }
  ::close(tube[1]);
  std::string r;
  char tampon[512];
  for (ssize_t n; (n = ::read(tube[0], tampon, sizeof tampon)) > 0;) r.append(tampon, n);
  ::close(tube[0]);
  int statut = 0;
  ::waitpid(fils, &statut, 0);
  if (WIFSIGNALED(statut)) return "fils tué par le signal " + std::to_string(WTERMSIG(statut));
  return r;
}

// What may stand at the settings file's path besides a file: each is refused as a
// file that cannot be read, at once, without a byte read from it, and stays as it was.
TEST_F(Registre, CeQuiNEstPasUnFichierEstRefuseSansAttendreEtResteEnPlace) {
  const fs::path fichier = racine_ / "VESPANE/KORVAL 2.ini";
  struct Cas {
    const char* quoi;
    void (*prepare)(const fs::path& fichier);
    fs::file_type type;  // of the path's target, before and after
    const char* raison;
  } cas[] = {
      {"a named pipe, which an open waits on until a writer comes",
       [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0) << std::strerror(errno); },
       fs::file_type::fifo, "ce n'est pas un fichier ordinaire mais un tube nommé (FIFO)"},
      {"a link to /dev/zero, which never ends",
       [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }, fs::file_type::character,
       "ce n'est pas un fichier ordinaire mais un périphérique"},
      {"a socket, which cannot be opened",
       [](const fs::path& f) {
         const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un adresse{};
         adresse.sun_family = AF_UNIX;
         std::strncpy(adresse.sun_path, f.c_str(), sizeof adresse.sun_path - 1);
         ASSERT_EQ(::bind(s, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse), 0)
             << std::strerror(errno);
         ::close(s);
       },
       fs::file_type::socket,
       "ce n'est pas un fichier ordinaire mais une prise de communication (socket)"},
      {"a file of 256 MiB and one byte (sparse)",
       [](const fs::path& f) {
         ecris(f, "[Score]\nrang_0=A\n");
         fs::resize_file(f, (std::uintmax_t{256} << 20) + 1);
       },
       fs::file_type::regular,
       "le fichier est trop grand pour être des réglages (plus de 256 Mio)"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    fs::remove_all(racine_ / "VESPANE");
    fs::create_directories(racine_ / "VESPANE");
    c.prepare(fichier);
    const bool lien = fs::is_symlink(fichier);
    EXPECT_EQ(raisonDuRefus(), c.raison);
    EXPECT_EQ(fs::status(fichier).type(), c.type);
    EXPECT_EQ(fs::is_symlink(fichier), lien);
  }
}

// A named pipe put in the file's place after it was read: the save, which replaces the
// file by a rename, fails and leaves the pipe there.
TEST_F(Registre, UnTubeMisALaPlaceDuFichierNEstPasRemplaceParLEnregistrement) {
  const fs::path fichier = racine_ / "VESPANE/KORVAL 2.ini";
  ecris(fichier, "[Score]\nrang_0=A\n");
  VueRegistre vue("VESPANE\\KORVAL 2");
  const fs::path tube = racine_ / "VESPANE/tube";
  ASSERT_EQ(::mkfifo(tube.c_str(), 0600), 0) << std::strerror(errno);
  fs::rename(tube, fichier);
  vue.ecrisTexte("Score", "rang_0", "B");
  try {
    vue.enregistre();
    ADD_FAILURE() << "the save replaced the pipe";
  } catch (const ErreurRegistre& e) {
    EXPECT_EQ(e.raison(), "ce n'est pas un fichier ordinaire mais un tube nommé (FIFO)");
  }
  EXPECT_TRUE(fs::is_fifo(fichier));
}

// What a file's bytes read as, and the text the next save writes from them.
TEST(ContenuIni, OctetsLusEtTexteReecrit) {
  struct Cas {
    std::string octets, texte;
  } cas[] = {
      {"\xEF\xBB\xBF[Score]\nrang_0=PARTIE GARDEE\n", "[Score]\nrang_0=PARTIE GARDEE\n"},
      {"\xEF\xBB\xBF[A]\r\nk=v\r\n", "[A]\nk=v\n"},
      // Only a leading mark is one: elsewhere its bytes belong to the line.
      {"[A]\n\xEF\xBB\xBFk=v\n", "[A]\n\xEF\xBB\xBFk=v\n"},
      {"\xEF\xBB\xBF\xEF\xBB\xBF[A]\nk=v\n", ""},
      {"\xEF\xBB", ""},
      {"[A]\nk=1\n[a]\nK=2\nj=3\n", "[A]\nk=2\nj=3\n"},
      {"[]\n=\n[x\\n]\n\\[k\\==\\\\\n", "[]\n=\n\n[x\\n]\n\\[k\\==\\\\\n"},
      // Names and texts longer than 16 MiB, escapes in them, are kept whole.
      {"[A]\n" + std::string(1 << 24, 'n') + "\\n=" + std::string(1 << 24, 't') + "\\\\\n",
       "[A]\n" + std::string(1 << 24, 'n') + "\\n=" + std::string(1 << 24, 't') + "\\\\\n"},
  };
  for (const auto& c : cas) {
    const std::string texte = ContenuIni::lis(c.octets).texte();
    EXPECT_EQ(texte, c.texte) << c.octets.substr(0, 100);
    EXPECT_EQ(ContenuIni::lis(texte).texte(), texte) << "written text reads back the same";
  }
}

// Many sections and names: each lookup finds its own value, without regard to case,
// and the save keeps the order of the file.
TEST(ContenuIni, BeaucoupDeNomsGardentLeurOrdreEtSeRetrouvent) {
  const auto valeur = [](int s, int i) { return std::to_string(i * 7 + s); };
  std::string octets;
  for (int s = 0; s < 3; ++s) {
    octets += "[S" + std::to_string(s) + "]\n";
    for (int i = 0; i < 20000; ++i) octets += "Nom" + std::to_string(i) + "=" + valeur(s, i) + "\n";
  }
  octets += "[s1]\nNOM5=cinq\nnouveau=n\n";  // a repeated section adds to the first

  ContenuIni c = ContenuIni::lis(octets);
  for (int s = 0; s < 3; ++s) {
    for (int i : {0, 1, 4999, 19999}) {
      const auto v = c.trouve("s" + std::to_string(s), "nOM" + std::to_string(i));
      ASSERT_TRUE(v.has_value()) << s << " " << i;
      EXPECT_EQ(*v, s == 1 && i == 5 ? "cinq" : valeur(s, i));
    }
  }
  EXPECT_EQ(c.trouve("S1", "Nom20000"), std::nullopt);
  EXPECT_EQ(c.trouve("S3", "Nom1"), std::nullopt);
  EXPECT_FALSE(c.sectionExiste("S3"));
  c.change("s2", "NOM7", "sept");

  std::string attendu;
  for (int s = 0; s < 3; ++s) {
    attendu += (s ? "\n[S" : "[S") + std::to_string(s) + "]\n";
    for (int i = 0; i < 20000; ++i) {
      const std::string v = s == 1 && i == 5 ? "cinq" : s == 2 && i == 7 ? "sept" : valeur(s, i);
      attendu += "Nom" + std::to_string(i) + "=" + v + "\n";
    }
    if (s == 1) attendu += "nouveau=n\n";
  }
  EXPECT_EQ(c.texte(), attendu);
}

}  // namespace
}  // namespace korval
