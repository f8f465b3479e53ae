/*
 * Builds the options window: check boxes, name fields, three rows of computer-seat levels, a
 * points spin box and a take-threshold slider, all laid out on a textured panel inside a frameless
 * modal window. Settings are read and written through the widgets themselves, or found by object
 * name through `caseNommee`. Two handlers tie the controls together: the twelve-deal box enables
 * the points target, and the 5000-point box fixes several controls and toggles their enabled state
 * through `basculeconcours`. Closing by any path runs `FormClose`, which passes the advice setting
 * on to the table window's advice button.
 */
#include "fenetreoptions.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <algorithm>

#include "vqoPanel.h"

namespace korval {

namespace {

const QString kConseilCoche = QStringLiteral("Cochez  les options choisies");

// Every box gets the same hint as its tooltip; a caller may replace it afterwards, as the music
// box does with an empty one.
QCheckBox* caseACocher(QWidget* parent, const char* nom, const QRect& place, const QString& legende,
                       bool coche, bool active = true) {
  auto* c = new QCheckBox(legende, parent);
  c->setObjectName(QString::fromLatin1(nom));
  c->setGeometry(place);
  c->setChecked(coche);
  c->setEnabled(active);
  c->setToolTip(kConseilCoche);
  return c;
}

QLineEdit* editNom(QWidget* parent, const char* nom, const QRect& place, const QString& texte) {
  // The validator is a child of the edit, so it goes with it.
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(nom));
  e->setGeometry(place);
  e->setValidator(new ValidateurNom(e));
  e->setText(texte);
  e->setToolTip(QStringLiteral("Entrez ici les noms des joueurs"));
  return e;
}

QRadioButton* boutonNiveau(QWidget* parent, int numero, const QRect& place, const QString& legende,
                           TColor fond) {
  // The object name carries `numero`, the same number as the button's index in `RadioButton`.
  auto* r = new QRadioButton(legende, parent);
  r->setObjectName(QStringLiteral("RadioButton%1").arg(numero));
  r->setGeometry(place);
  QPalette p = r->palette();
  p.setColor(QPalette::Window, versQColor(fond));
  r->setPalette(p);
  // The fill is turned on so that the level's colour shows behind the caption.
  r->setBackgroundRole(QPalette::Window);
  r->setAutoFillBackground(true);
  return r;
}

}  // namespace

QValidator::State ValidateurNom::validate(QString& texte, int&) const {
  // Upper-cases in place, so the field shows and holds capitals whatever is typed; an over-long
  // text is refused as Invalid, so the keystroke that made it is dropped.
  texte = texte.toUpper();
  return texte.size() <= kLongueurMax ? Acceptable : Invalid;
}

SpinEdit::SpinEdit(QWidget* parent) : QSpinBox(parent) {
  // An Intermediate text left when the focus goes is brought to the nearest value in range.
  setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
  // Plain decimal digits whatever the user's language, as the game reads them.
  setLocale(QLocale::c());
}

namespace {
// Empty text is not digits, so an emptied box keeps the spin box's own handling.
bool chiffres(const QString& t) {
  return !t.isEmpty() &&
         std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}
}  // namespace

// A number typed beyond the maximum stands while it is typed, like one under the
// minimum, and is brought into the range when the focus leaves.
QValidator::State SpinEdit::validate(QString& texte, int& position) const {
  // With the range 200 to 5000, "9000" is Invalid for QSpinBox; being all digits, it becomes
  // Intermediate and stays in the box.
  const QValidator::State etat = QSpinBox::validate(texte, position);
  if (etat == QValidator::Invalid && chiffres(texte.trimmed())) return QValidator::Intermediate;
  return etat;
}

void SpinEdit::fixup(QString& texte) const {
  const QString t = texte.trimmed();
  if (chiffres(t)) {
    bool ok = false;
    // A run of digits too long for a qlonglong fails to convert and is taken as the maximum.
    const qlonglong v = t.toLongLong(&ok);
    // With the range 200 to 5000: "9000" gives "5000", "50" gives "200".
    texte = QString::number(!ok || v > maximum() ? maximum() : std::max<qlonglong>(v, minimum()));
    return;
  }
  QSpinBox::fixup(texte);
}

int SpinEdit::valeurLue() const {
  bool ok = false;
  // Text that does not parse, such as an emptied box, reads as the minimum.
  const int v = cleanText().trimmed().toInt(&ok, 10);
  return ok ? v : minimum();
}

void cocheRadio(QRadioButton* bouton, bool coche) {
  if (coche || !bouton->isChecked()) {
    bouton->setChecked(coche);
    return;
  }
  // An auto-exclusive button refuses to be unchecked while it is the checked one.
  bouton->setAutoExclusive(false);
  // With exclusivity off, the button can be unchecked, which leaves none of its group checked.
  bouton->setChecked(false);
  bouton->setAutoExclusive(true);
}

TForm6::TForm6(QLabel* imageCiel, QWidget* boutonConseil, QWidget* parent)
    : FenetreKorval("Form6", imageCiel, parent, Qt::Dialog | Qt::FramelessWindowHint, {830, 572}, 0,
                    clSilver),
      boutonConseil_(boutonConseil) {
  setWindowTitle(QStringLiteral("Options"));
  setFont(police(QStringLiteral("MS Sans Serif"), 17));
  const QFont gras18 = police(QStringLiteral("MS Sans Serif"), 18, true);

  vqoPanel1 = new TvqoPanel(client());
  vqoPanel1->setObjectName(QStringLiteral("vqoPanel1"));
  vqoPanel1->setGeometry(2, 2, 820, 567);
  // The texture is lowered, so the controls made after it sit above it.
  poseTexture(vqoPanel1);
  QWidget* p = vqoPanel1;

  // Top left: sound, full screen and the user's name.
  CheckBox4 = caseACocher(p, "CheckBox4", {8, 20, 420, 24},
                          QStringLiteral("Activer le Son dans le jeu"), false);
  CheckBox14 =
      caseACocher(p, "CheckBox14", {8, 72, 520, 24},
                  QStringLiteral("Affichage plein écran (redemarrage du jeu nécessaire)"), true);
  Joueur1_Nom = editNom(p, "Joueur1_Nom", {6, 109, 120, 26}, QStringLiteral("1"));

  // The rows are built before the rule options, so they come earlier in the panel's children.
  construisRangees(gras18);

  // Left column of rule options.
  CheckBox1 = caseACocher(p, "CheckBox1", {8, 274, 270, 24},
                          QStringLiteral("Mélange à chaque donne"), false);
  CheckBox3 =
      caseACocher(p, "CheckBox3", {8, 301, 270, 24}, QStringLiteral("Debut sous donne"), false);
  CheckBox5 = caseACocher(p, "CheckBox5", {8, 328, 270, 24},
                          QStringLiteral("Montrer l'atout à chaque prise"), false);
  CheckBox6 = caseACocher(p, "CheckBox6", {8, 355, 270, 24}, QStringLiteral("Jouer les litiges"),
                          false, false);
  CheckBox9 = caseACocher(p, "CheckBox9", {8, 382, 270, 24}, QStringLiteral("Proposer la coupe"),
                          false, false);
  melangecheck = caseACocher(p, "melangecheck", {8, 409, 270, 24},
                             QStringLiteral("Mélange au donneur"), false, false);
  Belotecheck = caseACocher(p, "Belotecheck", {8, 436, 270, 24},
                            QStringLiteral("Belote imprenable"), false, false);
  CheckBox12 =
      caseACocher(p, "CheckBox12", {8, 488, 270, 24}, QStringLiteral("Activer les conseils"), true);
  CheckBox11 =
      caseACocher(p, "CheckBox11", {8, 515, 270, 24}, QStringLiteral("Archiver les scores"), true);

  // Points target and twelve-deal game.
  Label9 = etiquette(p, "Label9", 286, 274, QStringLiteral("Points maxi par partie"), gras18);
  // Disabled to start with, since the twelve-deal box below starts checked.
  SpinEdit1 = new SpinEdit(p);
  SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
  SpinEdit1->setGeometry(555, 272, 160, 34);
  SpinEdit1->setFont(gras18);
  SpinEdit1->setRange(200, 5000);
  SpinEdit1->setSingleStep(100);
  SpinEdit1->setValue(1000);
  SpinEdit1->setEnabled(false);
  SpinEdit1->setToolTip(QStringLiteral("Choisir de 500 à 5000 Pts par parties"));
  CheckBox13 = caseACocher(p, "CheckBox13", {557, 317, 240, 24},
                           QStringLiteral("Partie en 12 donnes"), true);
  CheckBox13->setToolTip(QStringLiteral("Mode concours partie de 12 donnes sans points maxi."));

  // Take threshold of the computer players.
  Label1 = etiquette(p, "Label1", 286, 366, QStringLiteral("Ordinateur prend avec jeu"), gras18);
  Valeurprise = new QSlider(Qt::Horizontal, p);
  Valeurprise->setObjectName(QStringLiteral("Valeurprise"));
  Valeurprise->setGeometry(552, 366, 183, 32);
  Valeurprise->setRange(35, 120);
  Valeurprise->setSingleStep(1);
  Valeurprise->setPageStep(2);
  Valeurprise->setTickPosition(QSlider::TicksBelow);
  Valeurprise->setTickInterval(5);
  Valeurprise->setValue(75);
  Valeurprise->setToolTip(QStringLiteral("Faites glisser la barre pour choisir"));
  Label5 = etiquette(p, "Label5", 480, 406, QStringLiteral("Jeu tres faible"), font());
  Label6 = etiquette(p, "Label6", 654, 405, QStringLiteral("Jeu  tres fort"), font());

  CheckBox10 =
      caseACocher(p, "CheckBox10", {283, 455, 502, 26},
                  QStringLiteral("Mode grande partie 5000 points et score en ligne"), false);
  CheckBox10->setFont(gras18);
  CheckBox10->setToolTip(QStringLiteral(
      "Dans ce mode vous jouez une partie en 5000 points d'une traite, et votre score sera publié "
      "sur le site de KORVAL"));

  GradBtn1 = boutonGris(p, "GradBtn1", {638, 505, 169, 50}, QStringLiteral("Revenir au jeu"),
                        font(), TTextStyle::tsRaised);
  GradBtn1->setToolTip(
      QStringLiteral("Les modifications prendront effet lors d'une nouvelle partie"));
  GradBtn1->OnClick = [this](TGradBtn*) { GradBtn1Click(); };

  CheckBox2 = caseACocher(p, "CheckBox2", {440, 20, 200, 24}, QStringLiteral("Musiques"), false);
  CheckBox2->setToolTip(QString());
  CheckBox7 = caseACocher(p, "CheckBox7", {440, 46, 300, 24},
                          QStringLiteral("Affichage de Prends et Passe"), true);
  CheckBox8 = caseACocher(p, "CheckBox8", {440, 72, 300, 24},
                          QStringLiteral("Doubler vitesse d'animation des cartes"), false);
  CheckBox15 = caseACocher(p, "CheckBox15", {440, 98, 300, 24},
                           QStringLiteral("Activer les annonces"), false);
  // The hidden boxes still exist, so their settings can still be read and set by name.
  for (QCheckBox* cache : {CheckBox2, CheckBox7, CheckBox8, CheckBox15}) cache->hide();

  // Handlers last, so that the design states above run none of them.
  connect(CheckBox13, &QCheckBox::toggled, this, &TForm6::CheckBox13Click);
  connect(CheckBox10, &QCheckBox::toggled, this, &TForm6::CheckBox10Click);
}

// Three rows, one per computer seat: its name, its caption and its three levels.
void TForm6::construisRangees(const QFont& gras18) {
  struct Rangee {
    const char* panneau;
    const char* edit;
    const char* etiquette;
    const char* legende;
    int y, hauteur;
    std::array<int, 3> boutons;  // "Débutant", "intermediaire", "Expert"
  };
  // The level numbers are spread across the rows; each row's three numbers index `RadioButton` and
  // name its buttons.
  static constexpr std::array<Rangee, 3> kRangees = {{
      {"Panel1", "Joueur2_Nom", "Label2", "Niveau de jeu Joueur droite", 146, 36, {4, 7, 8}},
      {"Panel2", "Joueur3_nom", "Label3", "Niveau de jeu Partenaire", 186, 36, {1, 2, 3}},
      {"Panel3", "Joueur4_nom", "Label4", "Niveau de jeu Joueur Gauche", 225, 35, {5, 6, 9}},
  }};
  std::array<QLineEdit*, 3> edits{};
  std::array<QLabel*, 3> etiquettes{};
  for (std::size_t i = 0; i < kRangees.size(); ++i) {
    const Rangee& r = kRangees[i];
    // Each row is its own panel, so its three auto-exclusive level buttons exclude only one
    // another.
    QFrame* rangee =
        panneau(vqoPanel1, r.panneau, {6, r.y, 711, r.hauteur}, QFrame::Raised, clBtnFace);
    rangees[i] = rangee;

    // The controls are centred vertically in the row: a 26-pixel control starts at y 5 in a
    // 36-pixel row, and at y 4 in the 35-pixel one.
    const int h = r.hauteur;
    // The default names are "2", "3" and "4", following the user's "1".
    edits[i] = editNom(rangee, r.edit, {5, (h - 26) / 2, 120, 26}, QString::number(i + 2));
    etiquettes[i] =
        etiquette(rangee, r.etiquette, 133, (h - 22) / 2, QString::fromUtf8(r.legende), gras18);
    // The width is fixed after `etiquette` has sized the label to its text, so the level buttons
    // keep their place whatever the caption's length.
    etiquettes[i]->resize(270, etiquettes[i]->height());
    RadioButton[r.boutons[0]] = boutonNiveau(rangee, r.boutons[0], {408, (h - 26) / 2, 92, 26},
                                             QStringLiteral("Débutant"), clLime);
    RadioButton[r.boutons[1]] = boutonNiveau(rangee, r.boutons[1], {504, (h - 26) / 2, 118, 26},
                                             QStringLiteral("intermediaire"), clYellow);
    RadioButton[r.boutons[2]] = boutonNiveau(rangee, r.boutons[2], {626, (h - 26) / 2, 80, 26},
                                             QStringLiteral("Expert"), clRed);
  }
  Joueur2_Nom = edits[0];
  Joueur3_nom = edits[1];
  Joueur4_nom = edits[2];
  Label2 = etiquettes[0];
  Label3 = etiquettes[1];
  Label4 = etiquettes[2];
}

QAbstractButton* TForm6::caseNommee(QStringView nom) const {
  // `findChild` searches every level below the panel, so the row panels' level buttons are found
  // too.
  auto* b = vqoPanel1->findChild<QAbstractButton*>(nom.toString());
  // Only the window's check boxes and radio buttons hold settings.
  return qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b) ? b : nullptr;
}

void TForm6::done(int resultat) {
  // Accept, reject and Escape all close through `done`, so the advice button is updated however
  // the window closes.
  FormClose();
  FenetreKorval::done(resultat);
}

void TForm6::FormClose() {
  // The advice button follows the advice box; with no button given, nothing is changed.
  if (boutonConseil_) boutonConseil_->setEnabled(CheckBox12->isChecked());
}

// The points target is used only outside the twelve-deal game.
void TForm6::CheckBox13Click() { SpinEdit1->setEnabled(!CheckBox13->isChecked()); }

void TForm6::CheckBox10Click() {
  if (CheckBox10->isChecked()) {
    SpinEdit1->setValue(5000);
    // When this unchecks the twelve-deal box, its handler enables the spin box first;
    // `basculeconcours` below then disables it again.
    CheckBox13->setChecked(false);
    // Sets the Expert level for each of the three seats.
    for (int n : {8, 9, 3}) cocheRadio(RadioButton[n], true);
    Valeurprise->setValue(75);
  } else {
    SpinEdit1->setValue(1000);
  }
  // Runs on both checking and unchecking, so the enabled states swap back when the mode is left.
  basculeconcours();
}

// Inverts the enabled state of the controls the 5000-point mode fixes.
void TForm6::basculeconcours() {
  // The list holds each seat's two lower levels, plus the points target, the twelve-deal box and
  // the slider.
  for (QWidget* w : std::initializer_list<QWidget*>{RadioButton[4], RadioButton[1], RadioButton[5],
                                                    RadioButton[7], RadioButton[2], RadioButton[6],
                                                    SpinEdit1, CheckBox13, Valeurprise})
    w->setEnabled(w->testAttribute(Qt::WA_Disabled));
}

}  // namespace korval
