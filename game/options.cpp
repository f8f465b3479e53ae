#include "options.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSlider>
#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <utility>

#include "fenetreoptions.h"
#include "registre.h"
#include "vqoPanel.h"

namespace korval {

namespace {

// A boolean setting: the name the load reads (none: never read), the name the
// save writes, its check box or radio button, and its read default. In the
// order of the save, which is also the order of the load.
struct Booleen {
  const char* lu;
  const char* ecrit;
  const char* controle;
  bool defaut;
};

constexpr std::array<Booleen, 26> kBooleens = {{
    {"sound", "Sound", "CheckBox4", true},
    {"music", "Music", "CheckBox2", true},
    {"battu", "battu", "CheckBox1", false},
    // "donneur" holds two boxes: the second write, melangecheck's, is what stays.
    {"donneur", "donneur", "CheckBox3", true},
    {"preneur", "preneur", "CheckBox5", true},
    {"litige", "litige", "CheckBox6", true},
    {"anims", "anims", "CheckBox7", true},
    {"animscarte", "animscarte", "CheckBox8", true},
    {"coupe", "coupe", "CheckBox9", true},
    // "Conseils" holds "Archiver les scores" and "SauveScore" "Activer les conseils".
    {"conseils", "Conseils", "CheckBox11", true},
    {"annonces", "annonces", "CheckBox15", true},
    {"SauveScore", "SauveScore", "CheckBox12", true},
    {"Douze", "Douze", "CheckBox13", false},
    // The 5000-point mode is off at every start.
    {nullptr, "concours", "CheckBox10", false},
    {"fullscreen", "fullscreen", "CheckBox14", true},
    {"RB1", "RB1", "RadioButton1", false},
    {"RB2", "RB2", "RadioButton2", false},
    {"RB3", "RB3", "RadioButton3", true},
    {"RB4", "RB4", "RadioButton4", false},
    {"RB5", "RB5", "RadioButton5", false},
    {"RB6", "RB6", "RadioButton6", false},
    {"RB7", "RB7", "RadioButton7", false},
    {"RB8", "RB8", "RadioButton8", true},
    {"RB9", "RB9", "RadioButton9", true},
    {"belote", "Belote", "Belotecheck", true},
    {"donneur", "donneur", "melangecheck", false},
}};

struct Nom {
  const char* valeur;
  const char* controle;
  const char* defaut;
};

constexpr std::array<Nom, 4> kNoms = {{
    {"JOUEUR 1", "Joueur1_Nom", "JOUEUR"},
    {"JOUEUR 2", "Joueur2_Nom", "J-DROITE"},
    {"JOUEUR 3", "Joueur3_nom", "PARTENAIRE"},
    {"JOUEUR 4", "Joueur4_nom", "J-GAUCHE"},
}};

constexpr int kLignesGardees = 10;

std::string rang(int n) { return "rang_" + std::to_string(n); }

QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

QLineEdit* edit(const TForm6& f, std::string_view nom) {
  return f.vqoPanel1->findChild<QLineEdit*>(qs(nom));
}

// Reads through the key when there is one, else gives the default.
class Lecture {
 public:
  explicit Lecture(const VueRegistre* cle) : cle_(cle) {}
  std::string texte(std::string_view section, std::string_view nom, std::string_view d) const {
    return cle_ ? cle_->lisTexte(section, nom, d) : std::string(d);
  }
  int entier(std::string_view section, std::string_view nom, int d) const {
    return cle_ ? cle_->lisEntier(section, nom, d) : d;
  }
  bool booleen(std::string_view section, std::string_view nom, bool d) const {
    return cle_ ? cle_->lisBooleen(section, nom, d) : d;
  }

 private:
  const VueRegistre* cle_;
};

void charge(const Lecture& cle, TForm6& f, QListWidget& ListBoxScore) {
  for (int n = 0; n < kLignesGardees; ++n) {
    const std::string ligne = cle.texte("Score", rang(n), "");
    if (!ligne.empty()) ListBoxScore.addItem(qs(ligne));
  }

  for (const Booleen& b : kBooleens) {
    if (!b.lu) continue;
    const bool coche = cle.booleen("Options", b.lu, b.defaut);
    QAbstractButton* c = f.caseNommee(qs(b.controle));
    if (auto* radio = qobject_cast<QRadioButton*>(c)) {
      cocheRadio(radio, coche);
    } else {
      c->setChecked(coche);
    }
  }

  f.Valeurprise->setValue(cle.entier("options", "ValeurPrise", 50));
  const int points = cle.entier("options", "Pointspartie", 500);
  for (const Nom& n : kNoms)
    edit(f, n.controle)->setText(qs(cle.texte("NOMS", n.valeur, n.defaut)));
  f.SpinEdit1->setValue(points);

  for (QWidget* w :
       std::initializer_list<QWidget*>{f.SpinEdit1, f.Belotecheck, f.melangecheck, f.CheckBox6,
                                       f.Valeurprise, f.CheckBox9, f.Label3, f.Label5, f.Label6})
    w->setEnabled(true);
}

// The key as the start-up read of the full-screen setting found it, kept for the load
// that follows it at start, so that the start reads the file once; with the folder it
// was found in. The load reads the file again when it has changed since, or when the
// configuration folder is another.
struct CleDuDemarrage {
  std::unique_ptr<const VueRegistre> cle;
  std::filesystem::path dossier;
};

CleDuDemarrage& cleDuDemarrage() {
  static CleDuDemarrage c;
  return c;
}

// The key that the start-up read read, when it may serve (taken: it serves once),
// else none.
std::unique_ptr<const VueRegistre> cleDejaLue() {
  CleDuDemarrage gardee = std::exchange(cleDuDemarrage(), {});
  if (!gardee.cle || gardee.dossier != VueRegistre::dossierConfiguration() ||
      !gardee.cle->inchangee())
    return nullptr;
  return std::move(gardee.cle);
}

}  // namespace

bool LecteurOptions::coche(std::string_view controle) const {
  const QAbstractButton* b = options_.caseNommee(qs(controle));
  return b && b->isChecked();
}

int LecteurOptions::valeur(std::string_view controle) const {
  if (controle == "Valeurprise") return options_.Valeurprise->value();
  if (controle == "SpinEdit1") return options_.SpinEdit1->valeurLue();
  return 0;
}

std::string LecteurOptions::texte(std::string_view controle) const {
  const QLineEdit* e = edit(options_, controle);
  return e ? e->text().toStdString() : std::string();
}

bool LecteurOptions::active(std::string_view controle) const {
  const QString nom = qs(controle);
  const QWidget* w = options_.objectName() == nom ? &options_ : options_.findChild<QWidget*>(nom);
  return w && !w->testAttribute(Qt::WA_Disabled);
}

void chargeIni(const VueRegistre& cle, TForm6& options, QListWidget& ListBoxScore) {
  charge(Lecture(&cle), options, ListBoxScore);
}

bool chargeIni(TForm6& options, QListWidget& ListBoxScore) {
  try {
    if (const std::unique_ptr<const VueRegistre> lue = cleDejaLue()) {
      charge(Lecture(lue.get()), options, ListBoxScore);
      return true;
    }
    const VueRegistre cle(kCleKorval);
    charge(Lecture(&cle), options, ListBoxScore);
    return true;
  } catch (const ErreurRegistre& e) {
    // The game still runs, with every setting at its default; what is in the
    // file's place is left as it is.
    std::fprintf(stderr,
                 "%s. Le jeu démarre avec les réglages par défaut et ne les enregistrera pas en "
                 "quittant.\n",
                 e.what());
    std::fflush(stderr);
    charge(Lecture(nullptr), options, ListBoxScore);
    return false;
  }
}

void sauveIni(VueRegistre& cle, const TForm6& options, const QListWidget& ListBoxScore) {
  for (int n = 0; n < kLignesGardees; ++n) {
    const QListWidgetItem* ligne = ListBoxScore.item(n);
    cle.ecrisTexte("Score", rang(n), ligne ? ligne->text().toStdString() : std::string());
  }
  for (const Booleen& b : kBooleens)
    cle.ecrisBooleen("Options", b.ecrit, options.caseNommee(qs(b.controle))->isChecked());
  for (const Nom& n : kNoms)
    cle.ecrisTexte("NOMS", n.valeur, edit(options, n.controle)->text().toStdString());
  cle.ecrisEntier("Options", "valeurprise", options.Valeurprise->value());
  cle.ecrisEntier("Options", "pointspartie", options.SpinEdit1->valeurLue());
  cle.ecrisTexte("Version", "V", kVersionKorval);
}

std::string messageSauvegarde(const ErreurRegistre& e) {
  std::string m = "Les réglages et la liste des résultats n'ont pas été enregistrés";
  if (!e.fichier().empty()) m += " dans « " + e.fichier().string() + " »";
  m += " : " + (e.raison().empty() ? std::string(e.what()) : e.raison());
  if (!e.systeme().empty()) m += " (" + e.systeme() + ")";
  return m + ".";
}

void sauveIni(const TForm6& options, const QListWidget& ListBoxScore) {
  try {
    VueRegistre cle(kCleKorval);
    sauveIni(cle, options, ListBoxScore);
    cle.enregistre();
  } catch (const ErreurRegistre& e) {
    throw ErreurRegistre(messageSauvegarde(e), e.fichier(), e.raison(), e.systeme());
  }
}

bool ChargeIniModeVideoUniquement() {
  CleDuDemarrage& gardee = cleDuDemarrage();
  gardee = {};
  try {
    auto cle = std::make_unique<const VueRegistre>(kCleKorval);
    const bool pleinEcran = cle->lisBooleen("Options", "fullscreen", false);
    gardee = {std::move(cle), VueRegistre::dossierConfiguration()};
    return pleinEcran;
  } catch (const ErreurRegistre&) {
    return false;
  }
}

}  // namespace korval
