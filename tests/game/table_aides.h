// Helpers of the table window's tests: pictures whose pixels tell where they
// came from, a browser that records what it is asked, the game's other
// windows as a recording stand-in, and a table window built on them.
#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QRgb>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ecran.h"
#include "fenetresjeu.h"
#include "fenetretable.h"
#include "navigateur.h"
#include "surfaces.h"

namespace korval::test {

inline QRgb px(const QImage& i, int x, int y) { return i.pixel(x, y) & 0xFFFFFF; }
inline QRgb px(const QImage& i, Point p) { return px(i, p.x, p.y); }

// A picture whose pixel (x, y) is rgb(x mod 256, y mod 256, base + the high
// bits of x and y): no two pixels of it alike up to 4096 × 16.
inline QImage imageNumerotee(int w, int h, int base = 0) {
  QImage t(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      t.setPixel(
          x, y, qRgb(x & 0xFF, y & 0xFF, (base + ((x >> 8) & 0xF) * 16 + ((y >> 8) & 0xF)) & 0xFF));
  return t;
}

inline QImage uni(int w, int h, QRgb c) {
  QImage i(w, h, QImage::Format_RGB32);
  i.fill(c);
  return i;
}

// A sprite pair: the mask black on a `w` × `h` block inset by `bord` pixels
// (white around it), the sprite `couleur` there and black around it.
struct Lutin {
  QImage sprite, masque;
  Lutin(int w, int h, int bord, QRgb couleur) : sprite(uni(w, h, 0)), masque(uni(w, h, 0xFFFFFF)) {
    for (int y = bord; y < h - bord; ++y)
      for (int x = bord; x < w - bord; ++x) {
        sprite.setPixel(x, y, couleur);
        masque.setPixel(x, y, 0);
      }
  }
};

// Pictures for the surfaces: numbered title, table and card sheet (each with
// its own blue base), and plain sprites.
inline ImagesTable imagesNumerotees() {
  ImagesTable t;
  t.fond = imageNumerotee(1380, 854, 0x40);
  t.Tableres = imageNumerotee(1380, 688, 0x80);
  t.CAR8B = imageNumerotee(848, 664, 0xC0);
  const int tailles[][2] = {{67, 69}, {67, 65}, {67, 69}, {67, 65}, {121, 50}, {170, 50}};
  for (int i = 0; i < 6; ++i) {
    Lutin l(tailles[i][0], tailles[i][1], 5, qRgb(200, 10 + i, 30));
    t.sprites[2 * i] = l.sprite;
    t.sprites[2 * i + 1] = l.masque;
  }
  Lutin passe(120, 50, 5, qRgb(250, 250, 1)), prends(130, 50, 5, qRgb(250, 250, 2));
  t.ImageResPasse = passe.sprite;
  t.ImagePasseMask = passe.masque;
  t.ImageResPrends = prends.sprite;
  t.ImageprendsMask = prends.masque;
  return t;
}

// A click of the left button in the middle of `w`, posted as the window
// system's input is (handled once the events come to it, after the events
// posted before it), or sent (handled now).
enum class Envoi { poste, envoye };
inline void clicDans(QWidget* w, Envoi envoi = Envoi::poste) {
  const QPointF centre = QRectF(w->rect()).center();
  for (const QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    auto* e = new QMouseEvent(t, centre, w->mapToGlobal(centre), Qt::LeftButton,
                              t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
    if (envoi == Envoi::poste) {
      QCoreApplication::postEvent(w, e);
    } else {
      QCoreApplication::sendEvent(w, e);
      delete e;
    }
  }
}

// The browser as the pages drive it: every request is kept.
class NavigateurFactice : public Navigateur {
 public:
  std::vector<std::string> journal;
  QRect zone;
  bool estvisible = true;
  QUrl adresse;
  QString html;
  // Busy answers, one per question, then `occupepardefaut`.
  std::deque<bool> reponsesoccupe;
  bool occupepardefaut = false;

  void place(const QRect& z) override {
    zone = z;
    journal.push_back("place");
  }
  void montre() override {
    estvisible = true;
    journal.push_back("montre");
  }
  void cache() override {
    estvisible = false;
    journal.push_back("cache");
  }
  bool visible() const override { return estvisible; }
  void navigue(const QUrl& a) override {
    adresse = a;
    journal.push_back("navigue " + a.toString(QUrl::FullyEncoded).toStdString());
  }
  void navigueHtml(const QString& h) override {
    html = h;
    journal.push_back("html");
  }
  void rafraichit() override { journal.push_back("rafraichit"); }
  // Like a real browser, it reports the stopped load later, not here.
  void arrete() override { journal.push_back("arrete"); }
  bool occupe() override {
    if (reponsesoccupe.empty()) return occupepardefaut;
    const bool b = reponsesoccupe.front();
    reponsesoccupe.pop_front();
    return b;
  }
  // The page has loaded.
  void charge() {
    occupepardefaut = false;
    reponsesoccupe.clear();
    if (finchargement) finchargement();
  }
};

// The game's other windows: the settings of a first run, dialogs that answer
// by script, every showing recorded.
class FenetresFactices : public FenetresJeu {
 public:
  std::vector<std::string> journal;
  std::map<std::string, bool, std::less<>> coches = {
      {"CheckBox1", false},   {"CheckBox3", true},    {"CheckBox4", true},
      {"CheckBox5", true},    {"CheckBox7", true},    {"melangecheck", false},
      {"RadioButton3", true}, {"RadioButton8", true}, {"RadioButton9", true}};
  std::map<std::string, int, std::less<>> valeurs = {{"Valeurprise", 50}, {"SpinEdit1", 500}};
  std::map<std::string, std::string, std::less<>> textes = {{"Joueur1_Nom", "JOUEUR"},
                                                            {"Joueur2_Nom", "J-DROITE"},
                                                            {"Joueur3_nom", "PARTENAIRE"},
                                                            {"Joueur4_nom", "J-GAUCHE"}};
  int reponseForm4 = 2, reponseForm6 = 1;
  Couleur reponseForm7 = 0;
  bool erreursauve = false;

  void montreForm2() override { journal.push_back("Form2"); }
  int montreForm3(const std::string& t) override {
    journal.push_back("Form3 " + t);
    return 1;
  }
  int montreForm4(Carte c) override {
    journal.push_back("Form4 " + std::to_string(c));
    return reponseForm4;
  }
  void placeForm4(int g, int h) override {
    journal.push_back("Form4 place " + std::to_string(g) + " " + std::to_string(h));
  }
  void cacheboutonForm7(Couleur) override {}
  void montreboutonsForm7() override {}
  Couleur montreForm7() override {
    journal.push_back("Form7");
    return reponseForm7;
  }
  void montreForm5() override { journal.push_back("Form5"); }
  void videlistesscore() override {}
  int montreForm6() override {
    journal.push_back("Form6");
    return reponseForm6;
  }
  int montreForm8(Place p, std::int32_t) override {
    journal.push_back("Form8 " + std::to_string(p));
    return 1;
  }
  bool coche(std::string_view c) override {
    auto i = coches.find(c);
    return i != coches.end() && i->second;
  }
  int valeur(std::string_view c) override {
    auto i = valeurs.find(c);
    return i != valeurs.end() ? i->second : 0;
  }
  std::string texte(std::string_view c) override {
    auto i = textes.find(c);
    return i != textes.end() ? i->second : std::string();
  }
  bool active(std::string_view) override { return true; }
  bool chargeIni() override {
    journal.push_back("chargeIni");
    return true;
  }
  void sauveIni() override {
    journal.push_back("sauveIni");
    if (erreursauve) throw std::runtime_error("cannot write the settings");
  }
};

// A display with a fixed list of modes that records its switches (which it
// refuses: the game does not look at the answer).
class AffichageFactice : public Affichage {
 public:
  ModeAffichage courant{1920, 1080, 60, 1};
  std::vector<ModeAffichage> liste;
  std::vector<ModeAffichage> changements;
  std::vector<ModeAffichage> remises;
  int restaurations = 0;
  bool connu = true;
  bool accepte = false;      // a switch is made, not refused
  std::uint64_t marque = 1;  // the configuration's mark; a setting moves it on

  bool actuel(ModeAffichage& m) override {
    m = courant;
    return connu;
  }
  std::vector<ModeAffichage> modes() override { return liste; }
  bool change(const ModeAffichage& m) override {
    changements.push_back(m);
    if (!accepte) return false;
    courant = m;
    ++marque;
    return true;
  }
  void restaure() override { ++restaurations; }
  bool remet(const ModeAffichage& m) override {
    remises.push_back(m);
    courant = m;
    ++marque;
    return true;
  }
  std::uint64_t configuration() override { return marque; }
};

// A clock that the test moves: each reading returns the time, then adds `pas`.
struct HorlogeFactice {
  std::uint32_t ms = 0, pas = 0;
  std::uint32_t lis() {
    const std::uint32_t t = ms;
    ms += pas;
    return t;
  }
};

// A table window's surroundings in the tests: started with `code` in a window
// on a 1920 × 1080 screen without any display mode, offline, with the
// numbered pictures; the browser and the clock are the test's.
inline EnvironnementTable environnementEssai(
    const QString& code, std::function<std::unique_ptr<Navigateur>(QWidget*)> creenavigateur,
    std::function<std::uint32_t()> horloge) {
  EnvironnementTable env;
  env.arguments = {"korval32", code};
  env.codelancement = code;
  env.dossier = QStringLiteral("/nulle/part/");
  env.ecran = {1920, 1080};
  env.ChargeIniModeVideoUniquement = [] { return false; };
  env.creenavigateur = std::move(creenavigateur);
  env.serveurs = {"aide.example", "score.example"};
  env.connexionactive = [] { return false; };
  env.horloge = std::move(horloge);
  static const ImagesTable images = imagesNumerotees();
  env.images = images;
  return env;
}

// The same with a recording browser, which `nav` points to once the window
// has created it.
inline EnvironnementTable environnementEssai(const QString& code, NavigateurFactice*& nav,
                                             std::function<std::uint32_t()> horloge) {
  return environnementEssai(
      code,
      [&nav](QWidget*) -> std::unique_ptr<Navigateur> {
        auto n = std::make_unique<NavigateurFactice>();
        nav = n.get();
        return n;
      },
      std::move(horloge));
}

// A table window online (a help server, a connection) with a recording
// browser; the connection poll and the start page's timer are stopped, so
// that the test alone asks for pages.
struct TableEnLigne {
  TableEnLigne() {
    f.Timer_netdetection->stop();
    f.TimerFindeLogo->stop();
  }

  NavigateurFactice* nav = nullptr;
  HorlogeFactice horloge;
  TForm1 f{[this] {
    EnvironnementTable env =
        environnementEssai(QStringLiteral("CODE-TEST"), nav, [this] { return horloge.lis(); });
    env.connexionactive = [] { return true; };
    return env;
  }()};
};

}  // namespace korval::test
