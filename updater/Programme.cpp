#include "Programme.h"

#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>
#include <climits>
#include <cstdio>
#include <exception>
#include <string>

#include "boiteerreur.h"
#include "dialogue.h"
#include "http.h"
#include "imagejpeg.h"
#include "lancement.h"
#include "minisign.h"
#include "reglages.h"

namespace korval {
namespace {

const std::string kAgent = "MSIE 8.0";
constexpr int kLigneCle = 24;
constexpr int kAttenteActivation = 300;  // ms

QString texte(const std::exception& e) { return QString::fromUtf8(e.what()); }

std::string chemin(const QString& fichier) { return QFile::encodeName(fichier).toStdString(); }

}  // namespace

TForm1::TForm1(const QString& dossierProgramme, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      dossier_(dossierProgramme) {
  setObjectName(QStringLiteral("Form1"));
  setFixedSize(549, 454);
  QPalette fond = palette();
  fond.setColor(QPalette::Window, QColor(0xC0, 0xDC, 0xC0));
  setPalette(fond);
  setAutoFillBackground(true);
  QFont police(QStringLiteral("MS Sans Serif"));
  police.setPixelSize(14);
  setFont(police);

  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setGeometry(10, 10, 533, 159);
  Memo1->setReadOnly(true);
  QPalette noir = Memo1->palette();
  noir.setColor(QPalette::Base, Qt::black);
  noir.setColor(QPalette::Text, QColor(0x00, 0xFF, 0x00));
  Memo1->setPalette(noir);
  QFont petite(police);
  petite.setPixelSize(10);
  Memo1->setFont(petite);

  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar1->setGeometry(10, 197, 533, 21);
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);
  ProgressBar1->setTextVisible(false);

  Image2 = new QLabel(this);
  Image2->setObjectName(QStringLiteral("Image2"));
  Image2->setGeometry(10, 233, 532, 149);
  Image2->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(10, 394, 48, 48);
  Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Our own picture, installed beside the program by the build.
  try {
    const QString logo = dossier_ + QStringLiteral("/Logo48x48.jpg");
    if (QFile::exists(logo)) Image1->setPixmap(QPixmap::fromImage(chargeJpeg(logo)));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
  }

  BitBtn1 = new QPushButton(QStringLiteral("Quit"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn1->setGeometry(453, 404, 92, 30);
  connect(BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);

  ListBoxText = new QListWidget(this);
  ListBoxText->setObjectName(QStringLiteral("ListBoxText"));
  ListBoxText->setGeometry(177, 335, 149, 119);
  ListBoxText->hide();

  Timer1 = new QTimer(this);
  Timer1->setInterval(1000);
  connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
  Timer2 = new QTimer(this);
  Timer2->setInterval(3000);
  connect(Timer2, &QTimer::timeout, this, &TForm1::Timer2Timer);

  if (const QScreen* ecran = QGuiApplication::primaryScreen()) {
    const QRect zone = ecran->availableGeometry();
    move(zone.center() - rect().center());
  }
}

QString TForm1::LangLine(int n) const {
  QStringList lignes;
  lignes.reserve(ListBoxText->count());
  for (int i = 0; i < ListBoxText->count(); ++i) lignes << ListBoxText->item(i)->text();
  return korval::LangLine(lignes, n);
}

void TForm1::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // Should no window manager ever make the window active, the work starts anyway.
  if (!active_) QTimer::singleShot(kAttenteActivation, this, &TForm1::activation);
}

bool TForm1::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate && !active_) {
    QMetaObject::invokeMethod(this, &TForm1::activation, Qt::QueuedConnection);
  }
  return QWidget::event(e);
}

void TForm1::activation() {
  // The window becomes active once, when it is first shown.
  if (active_) return;
  active_ = true;
  FormActivate();
}

void TForm1::FormActivate() {
  try {
    const QStringList lignes = chargeLignes(dossier_ + QStringLiteral("/Lang.qrv"));
    ListBoxText->clear();
    ListBoxText->addItems(lignes);
    const QString image = dossier_ + QStringLiteral("/Splash532x149.jpg");
    if (QFile::exists(image)) Image2->setPixmap(QPixmap::fromImage(chargeJpeg(image)));
    Timer1->start();
  } catch (const std::exception& e) {
    afficheErreur(texte(e), this);
  }
}

void TForm1::Timer1Timer() {
  Timer1->stop();
  try {
    DownloadUrl = QStringLiteral("http://") + LangLine(17);
    DownloadFile = LangLine(19);
    VersionUrl = QStringLiteral("http://") + LangLine(18);
    SetupProgram = LangLine(15);
    ProductTitle = LangLine(13);
    UpdateDest = LangLine(14);
    SetupParams =
        QStringLiteral(" -Update ") + DownloadFile + u' ' + UpdateDest + u' ' + ProductTitle;
    // Line 22 is read before line 23, so a short file names the first missing one.
    const QString cle = LangLine(22);
    InstalledVersion = ReadInstalledVersion(cle, LangLine(23));
    definisTitreProgramme(ProductTitle);
    setWindowTitle(ProductTitle);
    ProgressBar1->setValue(0);
    LaunchProgram = LangLine(21);
    LaunchParams = LangLine(20);
    CheckForUpdate();
  } catch (const std::exception& e) {
    afficheErreur(texte(e), this);
  }
}

void TForm1::BitBtn1Click() { close(); }

void TForm1::Timer2Timer() { close(); }

void TForm1::journal(const QString& ligne) {
  Memo1->appendPlainText(ligne);
  std::printf("%s\n", ligne.toUtf8().constData());
  std::fflush(stdout);
}

void TForm1::CheckForUpdate() {
  Memo1->clear();
  journal(LangLine(1));

  std::string corps;
  try {
    corps = http::lis(VersionUrl.toStdString(), kAgent);
  } catch (const http::Erreur& e) {
    journal(LangLine(2) + QStringLiteral("Erreur : %1").arg(texte(e)));
    journal(LangLine(3));
    RunAndClose(LaunchProgram, LaunchParams);
    return;
  }
  journal(LangLine(4) + u' ' + InstalledVersion);
  const QString publiee = QString::fromUtf8(corps).left(4);
  journal(LangLine(5) + u' ' + publiee);

  const double enLigne = VersionValue(publiee);
  const double installee = VersionValue(InstalledVersion);
  if (installee == enLigne) {
    journal(LangLine(6));
    RunAndClose(LaunchProgram, LaunchParams);
    return;
  }
  if (installee > enLigne) {
    journal(LangLine(7));
    RunAndClose(LaunchProgram, LaunchParams);
    return;
  }
  journal(LangLine(8));

  const int reponse = AskDlg(LangLine(9), QStringLiteral("Mise a jour ?"),
                             TypeDialogue::Confirmation, mbOui | mbIgnorer, 0);
  if (reponse == mrIgnorer) {
    journal(LangLine(12) + InstalledVersion);
    RunAndClose(LaunchProgram, LaunchParams);
    return;
  }
  if (reponse != mrOui) return;  // closed by its close box: nothing more

  journal(LangLine(10));
  QString echec;
  try {
    http::telecharge(
        DownloadUrl.toStdString(), chemin(DownloadFile), kAgent,
        [this](std::int64_t recu, std::int64_t total) { DownloadProgress(recu, total); });
  } catch (const http::Erreur& e) {
    echec = texte(e);
  }
  journal(LangLine(11));
  if (!echec.isEmpty()) {
    afficheErreur(echec, this);
    return;
  }

  try {
    verifieTelechargement();
  } catch (const std::exception& e) {
    // A file that fails the check is not left where the setup program would look.
    QFile::remove(DownloadFile);
    const QString pourquoi = QStringLiteral("Mise à jour refusée : ") + texte(e);
    journal(pourquoi);
    afficheErreur(pourquoi, this);
    return;
  }
  const QString raison = demarreProgramme(SetupProgram, SetupParams);
  if (!raison.isEmpty()) std::fprintf(stderr, "%s\n", raison.toUtf8().constData());
}

void TForm1::verifieTelechargement() {
  // The key is read from the raw line: base64 may itself contain "//", so a comment
  // after the key must be separated from it by a blank.
  QString cle;
  if (ListBoxText->count() > kLigneCle) {
    cle = ListBoxText->item(kLigneCle)->text().section(QRegularExpression(QStringLiteral("\\s+")),
                                                       0, 0, QString::SectionSkipEmpty);
  }
  if (cle.isEmpty() || cle.startsWith(QStringLiteral("//"))) {
    throw minisign::Erreur(
        "aucune clé publique de l'éditeur (ligne 24 de Lang.qrv) : le fichier téléchargé ne "
        "peut pas être vérifié");
  }
  const minisign::ClePublique editeur = minisign::lisClePublique(cle.toStdString());
  std::string signature;
  try {
    signature = http::lis(DownloadUrl.toStdString() + ".minisig", kAgent);
  } catch (const http::Erreur& e) {
    throw minisign::Erreur(std::string("signature introuvable : ") + e.what());
  }
  minisign::verifie(chemin(DownloadFile), minisign::lisSignature(signature), editeur);
}

void TForm1::DownloadProgress(std::int64_t recu, std::int64_t total) {
  // A progress bar counts in int: very large files are shown in KiB steps.
  std::int64_t pas = 1;
  while (std::max(recu, total) / pas > INT_MAX) pas *= 1024;
  ProgressBar1->setMaximum(static_cast<int>(total / pas));
  ProgressBar1->setValue(static_cast<int>(recu / pas));
  // The window's thread is busy with the transfer: paint the bar now.
  ProgressBar1->repaint();
}

void TForm1::RunAndClose(const QString& programme, const QString& parametres) {
  Timer2->start();
  const QString raison = demarreProgramme(programme, parametres);
  if (!raison.isEmpty()) std::fprintf(stderr, "%s\n", raison.toUtf8().constData());
}

}  // namespace korval
