#include "Programme.h"

#include <QCloseEvent>
#include <QEventLoop>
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
#include <atomic>
#include <climits>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <thread>

#include "boiteerreur.h"
#include "dialogue.h"
#include "fichiertemporaire.h"
#include "imagejpeg.h"
#include "lancement.h"
#include "lisible.h"
#include "reglages.h"

namespace korval {
namespace {

const std::string kAgent = "MSIE 8.0";
constexpr int kLigneCle = 24;
constexpr int kAttenteActivation = 300;  // ms
// Only the first characters of the version text count; a signature file is a few lines.
constexpr std::size_t kTailleVersion = 4096;
constexpr std::size_t kTailleSignature = 4096;

QString texte(const std::exception& e) { return QString::fromUtf8(e.what()); }

// Outside text with its control characters and stray bytes written as \xNN.
QString lisible(const QString& t) {
  return QString::fromStdString(korval::lisible(t.toStdString()));
}

std::string chemin(const QString& fichier) { return QFile::encodeName(fichier).toStdString(); }

// The network delays; tests shorten them with KORVAL_DELAI_CONNEXION_MS (to connect) and
// KORVAL_DELAI_LENTEUR_S (under one byte per second).
http::Delais delaisReseau() {
  http::Delais d;
  bool ok = false;
  const int connexion = qEnvironmentVariableIntValue("KORVAL_DELAI_CONNEXION_MS", &ok);
  if (ok && connexion > 0) d.connexion = std::chrono::milliseconds(connexion);
  const int lenteur = qEnvironmentVariableIntValue("KORVAL_DELAI_LENTEUR_S", &ok);
  if (ok && lenteur > 0) d.lenteur = std::chrono::seconds(lenteur);
  return d;
}

}  // namespace

TForm1::TForm1(const QString& dossierProgramme, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      dossier_(dossierProgramme),
      delais_(delaisReseau()) {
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

QString TForm1::LangLine(int n) const { return korval::LangLine(lignesReglages(), n); }

QStringList TForm1::lignesReglages() const {
  QStringList lignes;
  lignes.reserve(ListBoxText->count());
  for (int i = 0; i < ListBoxText->count(); ++i) lignes << ListBoxText->item(i)->text();
  return lignes;
}

void TForm1::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // Should no window manager ever make the window active, the work starts anyway.
  if (!active_) QTimer::singleShot(kAttenteActivation, this, &TForm1::activation);
}

void TForm1::closeEvent(QCloseEvent* e) {
  annulation_.annule();
  QWidget::closeEvent(e);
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
    // What a killed run left of its download takes room for nothing.
    FichierTemporaire::supprimeAbandonnes(chemin(DownloadFile));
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

void TForm1::journal(const QString& texteLigne) {
  const QString ligne = lisible(texteLigne);
  Memo1->appendPlainText(ligne);
  std::printf("%s\n", ligne.toUtf8().constData());
  std::fflush(stdout);
}

http::Requete TForm1::requete() { return http::Requete{kAgent, delais_, &annulation_}; }

void TForm1::enArrierePlan(const std::function<void()>& travail) {
  QEventLoop boucle;
  std::exception_ptr erreur;
  std::atomic<bool> fini = false;
  std::thread fil([&] {
    try {
      travail();
    } catch (...) {
      erreur = std::current_exception();
    }
    fini = true;
    QMetaObject::invokeMethod(&boucle, &QEventLoop::quit, Qt::QueuedConnection);
  });
  boucle.exec();
  // The loop also ends when the application quits: the transfer is then not wanted.
  if (!fini) annulation_.annule();
  fil.join();
  if (erreur) std::rethrow_exception(erreur);
}

void TForm1::CheckForUpdate() {
  Memo1->clear();
  journal(LangLine(1));

  std::string corps;
  try {
    const std::string url = VersionUrl.toStdString();
    const http::Requete r = requete();
    enArrierePlan([&] { corps = http::lis(url, r, kTailleVersion); });
  } catch (const http::Erreur& e) {
    if (annulation_.annulee()) return;  // the window is closing
    journal(LangLine(2) + QStringLiteral("Erreur : %1").arg(texte(e)));
    journal(LangLine(3));
    RunAndClose(LaunchProgram, LaunchParams);
    return;
  }
  journal(LangLine(4) + u' ' + InstalledVersion);
  // Kept as bytes: those that are no text show as \xNN, not as a replacement character.
  const std::string publiee(premiersCaracteres(corps, 4));
  journal(LangLine(5) + u' ' + QString::fromStdString(korval::lisible(publiee)));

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

  const std::int64_t maximum = TailleMaximale(lignesReglages());
  journal(LangLine(10));
  // The file is hashed as it is written, for the signature check; until that passed it
  // keeps a temporary name, so that the setup program's file is never an unchecked one,
  // whenever the program may end.
  minisign::Hachage hachage;
  std::unique_ptr<FichierTemporaire> recu;
  QString echec;
  try {
    const std::string url = DownloadUrl.toStdString(), fichier = chemin(DownloadFile);
    const http::Requete r = requete();
    enArrierePlan([&] {
      recu = http::telechargeProvisoire(
          url, fichier, r, maximum,
          [this](std::int64_t recu, std::int64_t total) {
            QMetaObject::invokeMethod(
                this, [this, recu, total] { DownloadProgress(recu, total); }, Qt::QueuedConnection);
          },
          [&hachage](std::string_view morceau) { hachage.ajoute(morceau); });
    });
  } catch (const http::Erreur& e) {
    echec = texte(e);
  }
  if (annulation_.annulee()) return;
  journal(LangLine(11));
  if (!echec.isEmpty()) {
    afficheErreur(echec, this);
    return;
  }

  QString version;
  try {
    version = verifieTelechargement(hachage.finale(), publiee);
  } catch (const std::exception& e) {
    // A file that fails the check is removed: it never had the name the setup program uses.
    recu.reset();
    if (annulation_.annulee()) return;
    const QString pourquoi = QStringLiteral("Mise à jour refusée : ") + texte(e);
    journal(pourquoi);
    afficheErreur(lisible(pourquoi), this);
    return;
  }
  try {
    recu->metsEnPlace();
  } catch (const std::exception& e) {
    const QString pourquoi = QStringLiteral("Mise à jour non enregistrée : ") + texte(e);
    journal(pourquoi);
    afficheErreur(lisible(pourquoi), this);
    return;
  }
  if (lance(SetupProgram, SetupParams)) {
    journal(
        QStringLiteral("Signature vérifiée (version %1) ; programme d'installation démarré : %2")
            .arg(version, SetupProgram));
  }
}

QString TForm1::verifieTelechargement(const minisign::Empreinte& empreinte,
                                      const std::string& publiee) {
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
  std::string texteSignature;
  try {
    const std::string url = DownloadUrl.toStdString() + ".minisig";
    const http::Requete r = requete();
    enArrierePlan([&] { texteSignature = http::lis(url, r, kTailleSignature + 1); });
  } catch (const http::Erreur& e) {
    throw minisign::Erreur(std::string("signature introuvable : ") + e.what());
  }
  if (texteSignature.size() > kTailleSignature) {
    throw minisign::Erreur("fichier de signature trop grand (plus de " +
                           std::to_string(kTailleSignature) + " octets)");
  }
  const minisign::Signature signature = minisign::lisSignature(texteSignature);
  minisign::verifie(empreinte, signature, editeur);

  // The signed trusted comment names the release: an older file signed with the same key
  // must not pass for the version offered.
  const auto signee = minisign::versionSignee(signature.commentaireFiable);
  if (!signee) {
    throw minisign::Erreur(
        "la signature ne nomme pas de version (aucun « version:… » dans son commentaire de "
        "confiance)");
  }
  const std::string& version = *signee;
  // The version offered is its text with blanks trimmed (it read as a number: it is text).
  const std::string offerte = QString::fromStdString(publiee).trimmed().toStdString();
  if (version != offerte) {
    throw minisign::Erreur("le fichier signé est la version " + korval::lisible(version) +
                           ", pas la version " + korval::lisible(offerte) + " annoncée");
  }
  if (!(VersionValue(version) > VersionValue(InstalledVersion))) {
    throw minisign::Erreur(
        QStringLiteral("la version signée %1 n'est pas plus récente que la "
                       "version installée %2")
            .arg(QString::fromStdString(korval::lisible(version)), lisible(InstalledVersion))
            .toStdString());
  }
  return QString::fromStdString(version);
}

void TForm1::DownloadProgress(std::int64_t recu, std::int64_t total) {
  // A progress bar counts in int: very large files are shown in KiB steps.
  std::int64_t pas = 1;
  while (std::max(recu, total) / pas > INT_MAX) pas *= 1024;
  ProgressBar1->setMaximum(static_cast<int>(total / pas));
  ProgressBar1->setValue(static_cast<int>(recu / pas));
}

void TForm1::RunAndClose(const QString& programme, const QString& parametres) {
  Timer2->start();
  lance(programme, parametres);
}

bool TForm1::lance(const QString& programme, const QString& parametres) {
  const QString raison = demarreProgramme(programme, parametres);
  if (raison.isEmpty()) return true;
  const QString message = QStringLiteral("Impossible de lancer %1 : %2").arg(programme, raison);
  journal(message);
  // The window stays open with the reason until "Quit", instead of closing as after a launch.
  Timer2->stop();
  afficheErreur(lisible(message), this);
  return false;
}

}  // namespace korval
