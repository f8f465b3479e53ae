/*
 * Builds and runs the updater's modal question dialog: an icon picked from the dialog type, the
 * message as wrapped plain text, and one button for each flag asked for, each ending the dialog
 * with its own result code. The dialog is a QDialog subclass that swallows Escape, so exec gives
 * back only a button's code or the rejection from the close box.
 */
#include "dialogue.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace korval {
namespace {

// A dialog on which Escape does nothing: QDialog would otherwise reject on it.
class Question : public QDialog {
 public:
  using QDialog::QDialog;

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() == Qt::Key_Escape) {
      e->accept();
      return;
    }
    // Every other key, Return pressing the default button included, keeps QDialog's own handling.
    QDialog::keyPressEvent(e);
  }
};

// Confirmation leaves the switch and gets the question icon below it.
QStyle::StandardPixmap icone(TypeDialogue type) {
  switch (type) {
    case TypeDialogue::Avertissement:
      return QStyle::SP_MessageBoxWarning;
    case TypeDialogue::Erreur:
      return QStyle::SP_MessageBoxCritical;
    case TypeDialogue::Information:
      return QStyle::SP_MessageBoxInformation;
    case TypeDialogue::Confirmation:
      break;
  }
  return QStyle::SP_MessageBoxQuestion;
}

}  // namespace

int AskDlg(const QString& message, const QString& titre, TypeDialogue type, unsigned boutons,
           int contexteAide) {
  // The dialog lives on the stack and owns the widgets and layouts created below, so all of them
  // are freed when the function returns.
  Question dlg(QApplication::activeWindow());
  dlg.setWindowTitle(titre);
  dlg.setProperty("contexteAide", contexteAide);

  auto* image = new QLabel;
  // The icon is scaled to the style's own message-box icon size, so it matches the platform's
  // dialogs.
  const int cote = dlg.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &dlg);
  image->setPixmap(dlg.style()->standardIcon(icone(type), nullptr, &dlg).pixmap(cote, cote));
  image->setAlignment(Qt::AlignTop);
  auto* texte = new QLabel(message);
  texte->setWordWrap(true);
  // Plain text, so a message holding tags or ampersands is shown literally instead of being read
  // as rich text.
  texte->setTextFormat(Qt::PlainText);

  auto* rangee = new QHBoxLayout;
  rangee->addWidget(image);
  rangee->addWidget(texte, 1);
  auto* boutonsLigne = new QHBoxLayout;
  boutonsLigne->addStretch();
  QPushButton* premier = nullptr;
  const auto ajoute = [&](const QString& legende, int resultat) {
    auto* b = new QPushButton(legende);
    // Capturing dlg by reference holds because each button is a child of the dialog and cannot
    // outlive it.
    QObject::connect(b, &QPushButton::clicked, &dlg, [&dlg, resultat] { dlg.done(resultat); });
    boutonsLigne->addWidget(b);
    if (!premier) premier = b;
  };
  // The order of these tests sets the order of the buttons: boutons = mbOui | mbIgnorer = 3 shows
  // "Oui" left of "Non plus tard", and exec returns 6 or 5.
  if (boutons & mbOui) ajoute(QStringLiteral("Oui"), mrOui);
  if (boutons & mbIgnorer) ajoute(QStringLiteral("Non plus tard"), mrIgnorer);
  boutonsLigne->addStretch();
  auto* tout = new QVBoxLayout(&dlg);
  tout->addLayout(rangee);
  tout->addLayout(boutonsLigne);
  tout->setSizeConstraint(QLayout::SetFixedSize);
  // With boutons = 0 there is no button and no default, so only the close box ends the dialog,
  // returning 0.
  if (premier) {
    premier->setDefault(true);
    premier->setFocus();
  }
  // The close box rejects with mrAucun (0), which is neither button.
  return dlg.exec();
}

}  // namespace korval
