// A recording stand-in for the table window: every operation the game asks
// leaves one readable line in `journal`, dialogs answer from scripted queues,
// settings come from maps keyed by control name (unknown names throw, so a
// misspelt control fails the test), and random draws come from scripted
// queues or a seeded engine. Shared by the core's tests and benchmarks.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "etat.h"
#include "fenetre.h"

namespace korval {

class FenetreFake : public Fenetre {
 public:
  // --- What the fake recorded.
  std::vector<std::string> journal;   // every call, in order
  std::vector<std::string> List;      // lines the message list shows now
  std::vector<std::string> ListBox1;  // every trace line, in order

  // Called after each journal line; lets a test act in the middle of a routine.
  std::function<void(const std::string& ligne)> apreschaqueappel;
  // Called when pending events are let run (after its journal line).
  std::function<void()> pendantevenements;

  // --- Settings, by control name, preset as a first run loads them.
  std::map<std::string, bool, std::less<>> coches = {
      {"CheckBox1", false},    {"CheckBox2", true},     {"CheckBox3", true},
      {"CheckBox4", true},     {"CheckBox5", true},     {"CheckBox6", true},
      {"CheckBox7", true},     {"CheckBox8", true},     {"CheckBox9", true},
      {"CheckBox10", false},   {"CheckBox11", true},    {"CheckBox12", true},
      {"CheckBox13", false},   {"CheckBox14", true},    {"CheckBox15", true},
      {"Belotecheck", true},   {"melangecheck", false}, {"RadioButton1", false},
      {"RadioButton2", false}, {"RadioButton3", true},  {"RadioButton4", false},
      {"RadioButton5", false}, {"RadioButton6", false}, {"RadioButton7", false},
      {"RadioButton8", true},  {"RadioButton9", true},
  };
  std::map<std::string, int, std::less<>> valeurs = {{"Valeurprise", 50}, {"SpinEdit1", 500}};
  std::map<std::string, std::string, std::less<>> textes = {{"Joueur1_Nom", "JOUEUR"},
                                                            {"Joueur2_Nom", "J-DROITE"},
                                                            {"Joueur3_nom", "PARTENAIRE"},
                                                            {"Joueur4_nom", "J-GAUCHE"}};
  std::map<std::string, bool, std::less<>> actives = {{"SpinEdit1", true}};

  // --- Scripted dialog answers; an empty queue gives the default answer.
  std::deque<int> reponsesForm4;      // default 2: pass
  std::deque<Couleur> reponsesForm7;  // default 0: pass
  std::deque<int> reponsesForm3;      // default 1: "Ok"
  std::deque<int> reponsesForm8;      // default 1: "Ok"

  // --- Random draws for `hasard(n)`: first the queue for n, then the fixed
  // answer for n, then the seeded engine. Every draw is kept in `tiragesfaits`.
  std::map<int, std::deque<int>> tiragespour;
  std::map<int, int> constantepour;
  std::mt19937 moteur{12345};
  std::vector<std::pair<int, int>> tiragesfaits;  // (n, result)
  int resemes = 0;

  // --- Clocks: each reading returns the value, then adds the step.
  std::uint32_t horlogems = 0, pashorloge = 0;
  std::uint32_t ticks = 0, pasticks = 0;

  // --- Window state as the game left it.
  int largeur = 1024;
  int largeurimage1 = 537;
  Point image1{};
  bool image1active = true;
  bool panelatout = false;
  std::array<bool, 5> imagesatout{};
  std::string labelpreneur;
  std::array<std::string, 3> points;  // [kNous] Edit_Nous, [kEux] Edit_Eux
  std::array<bool, 5> boutonsForm7{false, true, true, true, true};
  std::map<Minuterie, bool> minuteries;
  std::uint32_t couleurliste = 0x0000FF;  // font colour of `List`, red as designed
  bool pointeur = false;                  // the hand pointer shows

  // Called while the score sheet shows (after its journal line): stands for
  // its show handler.
  std::function<void()> pendantfeuillescore;
  // When false, nothing is kept in `journal` nor in `ListBox1` (long runs).
  bool enregistre = true;

  // Journal lines that start with the given text.
  std::vector<std::string> lignes(std::string_view debut) const {
    std::vector<std::string> l;
    for (const auto& x : journal)
      if (std::string_view(x).substr(0, debut.size()) == debut) l.push_back(x);
    return l;
  }
  int compte(std::string_view ligne) const {
    int n = 0;
    for (const auto& x : journal) n += (x == ligne);
    return n;
  }
  // Clears what was recorded (not the settings nor the scripts).
  void oublie() {
    journal.clear();
    ListBox1.clear();
    tiragesfaits.clear();
  }

  // --- Fenetre.
  void videliste() override {
    List.clear();
    note("List vide");
  }
  void ajouteliste(const std::string& texte) override {
    List.push_back(texte);
    note("List ajoute " + texte);
  }
  void repeintliste() override { note("List repeint"); }
  void trace(const std::string& ligne) override {
    if (enregistre) ListBox1.push_back(ligne);
    note("ListBox1 " + ligne);
  }

  void montrepanelatout(bool visible) override {
    panelatout = visible;
    note(std::string("panelAtout ") + (visible ? "montre" : "cache"));
  }
  void montreimageatout(Couleur u, bool visible) override {
    static constexpr std::array<std::string_view, 5> kImages = {"?", "Image3", "Image5", "Image2",
                                                                "Image4"};
    if (u < 1 || u > 4) throw std::out_of_range("suit picture of suit " + std::to_string(u));
    imagesatout[u] = visible;
    note(std::string(kImages[u]) + (visible ? " montre" : " cache"));
  }
  void ecritlabelpreneur(const std::string& nom) override {
    labelpreneur = nom;
    note("labelpreneur " + nom);
  }

  void ecritpoints(int equipe, const std::string& texte) override {
    points.at(equipe) = texte;
    note(std::string(equipe == kNous ? "Edit_Nous " : "Edit_Eux ") + texte);
  }
  std::string litpoints(int equipe) override { return points.at(equipe); }

  int largeurfenetre() override { return largeur; }
  int largeurImage1() override { return largeurimage1; }
  void placeImage1(int gauche, int haut) override {
    image1 = {gauche, haut};
    note("Image1 place " + std::to_string(gauche) + " " + std::to_string(haut));
  }
  void desactiveImage1() override {
    image1active = false;
    note("Image1 desactive");
  }

  void cachenavigateur() override { note("WebBrowser1 cache"); }

  void activeminuterie(Minuterie m, bool active) override {
    minuteries[m] = active;
    note(std::string(m == Minuterie::deplacecarte ? "Timer_deplacecarte " : "FlecheTimer ") +
         (active ? "on" : "off"));
  }
  bool minuterieactive(Minuterie m) override { return minuteries[m]; }

  void reinitialisesurfaces() override { note("surfaces noires"); }
  void dessinetable() override { note("dessinetable"); }
  void affichecartesclick() override { note("affichecartesclick"); }
  void AfficheAtoutDansEcranVirtuel() override { note("AfficheAtoutDansEcranVirtuel"); }
  void memorisefond() override { note("memorisefond"); }
  void afficheecran() override { note("afficheecran"); }
  void ecrandefond() override { note("ecrandefond"); }
  void repeintfenetre() override { note("repeint fenetre"); }

  void afficheprends(Place preneur) override { note("afficheprends " + std::to_string(preneur)); }
  void affichepasse(Place joueur) override { note("affichepasse " + std::to_string(joueur)); }

  int montreForm3(const std::string& texte) override {
    note("Form3 " + texte);
    return prends(reponsesForm3, 1);
  }
  int montreForm4(Carte retournee) override {
    note("Form4 " + std::to_string(retournee));
    return prends(reponsesForm4, 2);
  }
  void cacheboutonForm7(Couleur u) override {
    if (u >= 1 && u <= 4) boutonsForm7[u] = false;
    note("Form7 cache " + std::to_string(u));
  }
  void montreboutonsForm7() override {
    boutonsForm7.fill(true);
    note("Form7 montre boutons");
  }
  Couleur montreForm7() override {
    std::string offre = "Form7 offre";
    for (int u = 1; u <= 4; ++u)
      if (boutonsForm7[u]) offre += " " + std::to_string(u);
    note(offre);
    return prends(reponsesForm7, Couleur{0});
  }
  int montreForm8(Place preneur, std::int32_t atout) override {
    note("Form8 " + std::to_string(preneur) + " " + std::to_string(atout));
    return prends(reponsesForm8, 1);
  }

  void videlistesscore() override { note("Form5 listes vides"); }

  bool coche(std::string_view controle) override { return lit(coches, controle); }
  int valeur(std::string_view controle) override { return lit(valeurs, controle); }
  std::string texte(std::string_view controle) override { return lit(textes, controle); }
  bool active(std::string_view controle) override { return lit(actives, controle); }

  std::uint32_t litcouleurliste() override { return couleurliste; }
  void ecritcouleurliste(std::uint32_t couleur) override {
    couleurliste = couleur;
    char hex[16];
    std::snprintf(hex, sizeof hex, "%06X", static_cast<unsigned>(couleur));
    note(std::string("List couleur $") + hex);
  }

  void resemehasard() override {
    ++resemes;
    note("hasard reseme");
  }
  int hasard(int n) override {
    if (n <= 0) throw std::logic_error("hasard(" + std::to_string(n) + ")");
    int t;
    if (auto q = tiragespour.find(n); q != tiragespour.end() && !q->second.empty()) {
      t = q->second.front();
      q->second.pop_front();
    } else if (auto c = constantepour.find(n); c != constantepour.end()) {
      t = c->second;
    } else {
      t = std::uniform_int_distribution<int>(0, n - 1)(moteur);
    }
    if (t < 0 || t >= n)
      throw std::logic_error("scripted draw " + std::to_string(t) + " outside 0.." +
                             std::to_string(n - 1));
    tiragesfaits.emplace_back(n, t);
    return t;
  }
  std::uint32_t horloge() override { return avance(horlogems, pashorloge); }
  std::uint32_t tickcount() override { return avance(ticks, pasticks); }
  void laissepasserevenements() override {
    note("evenements");
    if (pendantevenements) pendantevenements();
  }
  void jouesoncarte() override { note("soncarte"); }

  // --- Play, trick arrow and card moves.
  void dessinecarte(Carte c, Point coin) override {
    note("dessinecarte " + std::to_string(c) + " " + ecrit(coin));
  }
  void dessinecartemobile(Carte c, Point coin, int reduction) override {
    note("dessinecartemobile " + std::to_string(c) + " " + ecrit(coin) + " " +
         std::to_string(reduction));
  }
  void dessineimage(Image i, Point coin, ModeCopie mode) override {
    note("dessineimage " + std::string(nomimage(i)) + " " + ecrit(coin) +
         (mode == ModeCopie::et ? " et" : " ou"));
  }
  void remplitnoir(Point coin, int largeur, int hauteur) override {
    note("remplitnoir " + ecrit(coin) + " " + std::to_string(largeur) + " " +
         std::to_string(hauteur));
  }
  void pointeurmain(bool main) override {
    pointeur = main;
    note(main ? "pointeur main" : "pointeur defaut");
  }
  void montrefeuillescore() override {
    note("Form5 montre");
    if (pendantfeuillescore) pendantfeuillescore();
  }
  void AproposdeKorval1Click() override { note("AproposdeKorval1Click"); }

  static std::string_view nomimage(Image i) {
    static constexpr std::array<std::string_view, 12> kNoms = {
        "FlecheBas",      "FlechebasMask",   "FlecheDroite",     "FlecheDroiteMask",
        "flecheHaut",     "FlecheHautMask",  "Flechegauche",     "flecheGaucheMask",
        "ImageResBelote", "ImageBeloteMask", "ImageresRebelote", "ImageReBeloteMask"};
    return kNoms.at(static_cast<size_t>(i));
  }
  static std::string ecrit(Point p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

 protected:
  void note(const std::string& ligne) {
    if (enregistre) journal.push_back(ligne);
    if (apreschaqueappel) apreschaqueappel(ligne);
  }

 private:
  template <class T>
  static T prends(std::deque<T>& file, T defaut) {
    if (file.empty()) return defaut;
    T v = file.front();
    file.pop_front();
    return v;
  }
  template <class M>
  static typename M::mapped_type lit(const M& m, std::string_view controle) {
    auto it = m.find(controle);
    if (it == m.end()) throw std::out_of_range("unknown control " + std::string(controle));
    return it->second;
  }
  static std::uint32_t avance(std::uint32_t& valeur, std::uint32_t pas) {
    const std::uint32_t v = valeur;
    valeur += pas;
    return v;
  }
};

}  // namespace korval
