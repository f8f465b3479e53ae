/*
 * Builds the score sheet window and serves it to the scoring logic. The constructor lays out a
 * textured panel with titles, value labels, three fixed-height lists for the two columns and the
 * last trick, and the results list, and sends both buttons' clicks to the `FeuilleScore` member.
 * The `FenetreScore` methods let that logic write labels and list lines by enum value, mapped to
 * widgets through small arrays in enum order. `montre` shows the sheet modally, or scores into it
 * when it is already open and waits for its close. `FormShow` runs the scoring and, when a deal
 * was pending and `journal` is set, logs both columns.
 */
#include "fenetrescore.h"

#include <QDate>
#include <QEventLoop>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QStyledItemDelegate>
#include <array>

#include "vqoPanel.h"

namespace korval {

namespace {

// Every list row is this many pixels high, whatever the font.
constexpr int kHauteurLigne = 14;

// Lines of a fixed height, drawn as the list draws them.
class LigneFixe : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Keeps the style's width and replaces only the height.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), kHauteurLigne};
  }
};

// Gives every score list the same look: bold Arial, silver base, fixed rows, one selectable line
// at a time. The delegate has the list as its parent, so it is deleted with the list.
QListWidget* listeScore(QWidget* parent, const char* nom, const QRect& place) {
  auto* l = new QListWidget(parent);
  l->setObjectName(QString::fromLatin1(nom));
  l->setGeometry(place);
  l->setFont(police(QStringLiteral("Arial"), 11, true));
  QPalette p = l->palette();
  p.setColor(QPalette::Base, versQColor(clSilver));
  l->setPalette(p);
  l->setItemDelegate(new LigneFixe(l));
  l->setUniformItemSizes(true);
  l->setSelectionMode(QAbstractItemView::SingleSelection);
  return l;
}

QLabel* titre(QWidget* parent, const char* nom, int x, int y, const QString& texte) {
  QFont f = police(QStringLiteral("Arial Black"), 13);
  f.setUnderline(true);
  return etiquette(parent, nom, x, y, texte, f, clNavy);
}

}  // namespace

TForm5::TForm5(QLabel* imageCiel, Etat& etat, Fenetre& fenetre, Publication publication,
               QWidget* parent)
    : FenetreKorval("Form5", imageCiel, parent,
                    Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint, {626, 464}, 2,
                    clGray),
      etat_(etat),
      feuille_(etat, fenetre, *this),
      publication_(std::move(publication)) {
  setWindowTitle(QStringLiteral("SCORES"));
  setFont(police(QStringLiteral("MS Sans Serif"), 11));
  vqoPanel1 = new TvqoPanel(client());
  vqoPanel1->setObjectName(QStringLiteral("vqoPanel1"));
  vqoPanel1->setGeometry(client()->rect());
  poseTexture(vqoPanel1);
  QWidget* p = vqoPanel1;
  const QFont gras = police(QStringLiteral("Arial"), 14, true);

  Label8 = titre(p, "Label8", 35, 31, QStringLiteral("NOUS"));
  Label9 = titre(p, "Label9", 131, 31, QStringLiteral("EUX"));
  ListBox2 = listeScore(p, "ListBox2", {8, 49, 105, 304});
  ListBox1 = listeScore(p, "ListBox1", {118, 49, 107, 304});
  // Each column starts with one empty line, so `count()` is 1 before anything is written.
  ListBox2->addItem(QString());
  ListBox1->addItem(QString());
  vqoscroll1 = etiquette(p, "vqoscroll1", 11, 6, QString(), police("Arial", 16, true), clRed);
  Vqoscroll2 = etiquette(p, "Vqoscroll2", 234, 28, QString(), gras);
  Label11 = etiquette(p, "Label11", 233, 47, QStringLiteral("Donne : "), gras);
  Label2 = titre(p, "Label2", 232, 68, QStringLiteral("Points réalisés:"));
  Label4 = etiquette(p, "Label4", 235, 89, QStringLiteral("eux:"), gras);
  Label3 = etiquette(p, "Label3", 235, 109, QStringLiteral("nous:"), gras);
  Label7 = etiquette(p, "Label7", 235, 133, QStringLiteral("Rebelote :"), gras);
  Label5 = etiquette(p, "Label5", 234, 154, QStringLiteral("Dix de der:"), gras);
  Label6 = etiquette(p, "Label6", 235, 173, QStringLiteral("Belote :"), gras);
  Label1 = titre(p, "Label1", 234, 234, QStringLiteral("Dernier pli joué:"));
  ListBox3 = listeScore(p, "ListBox3", {235, 256, 197, 65});
  Label10 = titre(p, "Label10", 233, 334,
                  QStringLiteral("Meilleurs Scores enregistrés en partie locale"));
  ListBoxScore = listeScore(p, "ListBoxScore", {7, 367, 602, 56});

  const QFont boutons = font();
  GradBtn1 = boutonGris(p, "GradBtn1", {525, 434, 87, 25}, QStringLiteral("Fermer"), boutons,
                        TTextStyle::tsNormal);
  GradBtn2 = boutonGris(p, "GradBtn2", {6, 435, 87, 25}, QStringLiteral("Supprimer ligne"), boutons,
                        TTextStyle::tsNormal);
  // The buttons hold no logic here: `feuille_` decides what closing and deleting do.
  GradBtn1->OnClick = [this](TGradBtn*) { feuille_.GradBtn1Click(); };
  GradBtn2->OnClick = [this](TGradBtn*) { feuille_.GradBtn2Click(); };
}

// When the sheet is hidden, `exec()` shows it and returns when it closes. When it is already open,
// the deal is scored into it at once, and a local loop keeps the caller waiting until the sheet
// closes.
void TForm5::montre() {
  if (!isVisible()) {
    exec();
    return;
  }
  // Open already: a second exec() would return at once without showing
  // anything, and the deal would never be scored.
  FormShow();
  raise();
  activateWindow();
  // `finished` comes from `done()`, whether the sheet closes by accept, reject or `ferme()`.
  QEventLoop attente;
  connect(this, &QDialog::finished, &attente, &QEventLoop::quit);
  attente.exec();
}

void TForm5::FormShow() {
  // Read before `feuille_.FormShow()` runs, so the log follows whether a deal was pending when the
  // sheet showed, whatever the scoring then does with it.
  const bool donne = etat_.scoreafaire != 0;
  feuille_.FormShow();
  if (!donne || !journal) return;
  // Joins a list's lines. For example, lines "162" and "320" give "162 | 320".
  auto colonne = [](const QListWidget* l) {
    QStringList lignes;
    for (int i = 0; i < l->count(); ++i) lignes << l->item(i)->text();
    return lignes.join(QStringLiteral(" | "));
  };
  journal(QStringLiteral("Feuille de score, %1 : NOUS %2 ; EUX %3")
              .arg(Label11->text(), colonne(ListBox2), colonne(ListBox1))
              .toStdString());
}

// The array index is the enum value. `at()` throws `std::out_of_range` for a value outside 0..7.
QLabel* TForm5::etiquetteDe(Etiquette l) const {
  // In the order of `Etiquette`.
  const std::array<QLabel*, 8> etiquettes = {Label3, Label4,  Label5,     Label6,
                                             Label7, Label11, vqoscroll1, Vqoscroll2};
  return etiquettes.at(static_cast<std::size_t>(l));
}

// `ListBox1` is 0, `ListBox2` is 1 and `ListBox3` is 2, following `ListeScore`.
QListWidget* TForm5::listeDe(ListeScore l) const {
  const std::array<QListWidget*, 3> listes = {ListBox1, ListBox2, ListBox3};
  return listes.at(static_cast<std::size_t>(l));
}

// Only the three game lists are emptied. The results list and the labels keep their contents.
void TForm5::videlistes() {
  for (ListeScore l : {ListeScore::ListBox1, ListeScore::ListBox2, ListeScore::ListBox3})
    videliste(l);
}

void TForm5::ecritetiquette(Etiquette l, const std::string& texte) {
  QLabel* e = etiquetteDe(l);
  e->setText(QString::fromStdString(texte));
  // The label is resized to fit its new text.
  e->adjustSize();
}

void TForm5::videliste(ListeScore l) { listeDe(l)->clear(); }

void TForm5::ajouteliste(ListeScore l, const std::string& texte) {
  listeDe(l)->addItem(QString::fromStdString(texte));
}

void TForm5::selectionnederniere(ListeScore l) {
  QListWidget* w = listeDe(l);
  // On an empty list this is -1, which leaves no current row.
  w->setCurrentRow(w->count() - 1);
}

void TForm5::inserescore(const std::string& ligne) {
  // Row 0 is the newest, so the list reads newest first.
  ListBoxScore->insertItem(0, QString::fromStdString(ligne));
}

// With single selection there is at most one item. The result is its row, or -1 when none is
// selected.
int TForm5::scoreselectionne() {
  const QList<QListWidgetItem*> choisies = ListBoxScore->selectedItems();
  return choisies.isEmpty() ? -1 : ListBoxScore->row(choisies.front());
}

void TForm5::supprimescore(int index) {
  // An out-of-range index, such as -1 from `scoreselectionne`, deletes nothing.
  if (index < 0 || index >= ListBoxScore->count()) return;
  delete ListBoxScore->takeItem(index);
  // No line is selected after a deletion: a second press deletes nothing.
  ListBoxScore->clearSelection();
  ListBoxScore->setCurrentRow(-1);
}

std::string TForm5::datecourte() {
  // Today's date in the system locale's short format.
  return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString();
}

void TForm5::repeint() { update(); }

// Closes with result 0. The `finished` signal also ends the waiting loop in `montre`.
void TForm5::ferme() { reject(); }

void TForm5::PublicationWeb(std::int32_t nous, std::int32_t eux) {
  // When no publication callback was given, nothing happens.
  if (publication_) publication_(nous, eux);
}

}  // namespace korval
