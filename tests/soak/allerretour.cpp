/*
 * Runs the soak's settings round trip in a folder private to this process. The constructor creates
 * that folder and points XDG_CONFIG_HOME at it, then gives both option windows one hidden sky
 * label on the table widget. verifie fills the first window from the played settings, saves it
 * with the game's sauveIni through a VueRegistre, loads the file into the second window with
 * chargeIni, and compares what comes back through LecteurOptions, returning one message per
 * difference. fichier reads the saved file, and the destructor deletes the folder.
 */
#include "allerretour.h"

#include <unistd.h>

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QSlider>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "options.h"
#include "registre.h"

namespace korval::soak {

namespace fs = std::filesystem;

namespace {

fs::path dossierPrive() {
  // /dev/shm when it is writable, the system's temporary folder otherwise.
  const fs::path base =
      ::access("/dev/shm", W_OK) == 0 ? fs::path("/dev/shm") : fs::temp_directory_path();
  // The process id keeps soak processes that run at the same time apart.
  const fs::path d = base / ("korval-soak-" + std::to_string(::getpid()));
  fs::create_directories(d);
  ::setenv("XDG_CONFIG_HOME", d.c_str(), 1);
  return d;
}

QLabel* cielDe(QWidget& table) {
  auto* ciel = new QLabel(&table);
  // A small plain texture stands in for the sky the windows take.
  QImage texture(16, 16, QImage::Format_RGB32);
  texture.fill(Qt::darkBlue);
  ciel->setPixmap(QPixmap::fromImage(texture));
  ciel->hide();
  return ciel;
}

QString qs(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// dossier_ is declared first, so setenv has run before the windows are built; table_ is declared
// before ciel_, so it exists when the label is parented to it.
AllerRetour::AllerRetour()
    : dossier_(dossierPrive()),
      ciel_(cielDe(table_)),
      avant_(ciel_, nullptr, &table_),
      apres_(ciel_, nullptr, &table_) {}

AllerRetour::~AllerRetour() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  fs::remove_all(dossier_, ec);
}

std::string AllerRetour::fichier() const {
  // A missing file gives an empty string, since the failed stream reads nothing.
  std::ifstream f(dossier_ / "VESPANE" / "KORVAL 2.ini", std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

std::vector<std::string> AllerRetour::verifie(const FenetreFake& r,
                                              const std::vector<std::string>& resultats) {
  // The window as the game's settings stand, the 5000-point mode first: its
  // box sets the points, the levels and the threshold, which are then set again.
  avant_.CheckBox10->setChecked(r.coches.at("CheckBox10"));
  // Radio buttons go through cocheRadio, CheckBox10 is skipped because it was set above, and names
  // with no button are ignored.
  for (const auto& [nom, coche] : r.coches) {
    QAbstractButton* b = avant_.caseNommee(qs(nom));
    if (auto* radio = qobject_cast<QRadioButton*>(b))
      cocheRadio(radio, coche);
    else if (b && nom != "CheckBox10")
      b->setChecked(coche);
  }
  avant_.Valeurprise->setValue(r.valeurs.at("Valeurprise"));
  avant_.SpinEdit1->setValue(r.valeurs.at("SpinEdit1"));
  for (const auto& [nom, texte] : r.textes)
    avant_.findChild<QLineEdit*>(qs(nom))->setText(qs(texte));
  listeAvant_.clear();
  for (const auto& l : resultats) listeAvant_.addItem(qs(l));

  std::vector<std::string> fautes;
  try {
    {
      VueRegistre cle(kCleKorval);
      sauveIni(cle, avant_, listeAvant_);
      cle.enregistre();
    }
    const VueRegistre cle(kCleKorval);
    listeApres_.clear();
    chargeIni(cle, apres_, listeApres_);
    if (cle.lisTexte("Version", "V", "") != "2.41") fautes.push_back("version not saved as 2.41");
  } catch (const ErreurRegistre& e) {
    // Any registry error ends the check with this single message.
    return {std::string("settings not saved: ") + e.what()};
  }

  const LecteurOptions lu(apres_);
  for (const auto& [nom, coche] : r.coches) {
    // CheckBox3 is expected to carry melangecheck's value, and CheckBox10 to come back unchecked.
    const bool attendu = nom == "CheckBox3"    ? r.coches.at("melangecheck")
                         : nom == "CheckBox10" ? false
                                               : coche;
    if (lu.coche(nom) != attendu)
      fautes.push_back(nom + " comes back " + (attendu ? "unchecked" : "checked"));
  }
  for (const auto& [nom, v] : r.valeurs)
    if (lu.valeur(nom) != v)
      fautes.push_back(nom + " comes back " + std::to_string(lu.valeur(nom)) + ", not " +
                       std::to_string(v));
  for (const auto& [nom, t] : r.textes)
    if (lu.texte(nom) != t)
      fautes.push_back(nom + " comes back \"" + lu.texte(nom) + "\", not \"" + t + "\"");
  if (!lu.active("SpinEdit1")) fautes.push_back("the points box comes back disabled");

  // The first ten lines are saved; empty ones leave no gap when loaded.
  std::vector<std::string> attendus;
  for (size_t i = 0; i < resultats.size() && i < 10; ++i)
    if (!resultats[i].empty()) attendus.push_back(resultats[i]);
  std::vector<std::string> revenus;
  for (int i = 0; i < listeApres_.count(); ++i)
    revenus.push_back(listeApres_.item(i)->text().toStdString());
  // More than ten lines is reported on its own as well as by the comparison below.
  if (revenus.size() > 10)
    fautes.push_back("the results list comes back with " + std::to_string(revenus.size()) +
                     " lines");
  if (revenus != attendus)
    fautes.push_back("the results list does not come back as its first ten lines");
  return fautes;
}

}  // namespace korval::soak
