// The updater's window `Form1`: its log, progress bar, pictures and "Quit" button, the
// settings read from "Lang.qrv" beside the program, and the one check it runs a second
// after it is first shown: installed version against the published one, the question,
// the download with its signature check, and the start of the setup or launch program.
// Network transfers run on a thread of their own while the window keeps answering;
// closing the window stops them at once.
#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>

#include "http.h"
#include "minisign.h"

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;

namespace korval {

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  // `dossierProgramme` is the folder that holds "Lang.qrv" and the pictures.
  explicit TForm1(const QString& dossierProgramme, QWidget* parent = nullptr);

  QString LangLine(int n) const;
  // All the lines of "Lang.qrv" as loaded.
  QStringList lignesReglages() const;

  // Controls, at the places and sizes of the window description.
  QPlainTextEdit* Memo1;
  QProgressBar* ProgressBar1;
  QLabel* Image2;
  QLabel* Image1;
  QPushButton* BitBtn1;
  QListWidget* ListBoxText;
  QTimer* Timer1;
  QTimer* Timer2;

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool event(QEvent* e) override;

 private:
  void activation();
  void FormActivate();
  void Timer1Timer();
  void BitBtn1Click();
  void Timer2Timer();
  void CheckForUpdate();
  void DownloadProgress(std::int64_t recu, std::int64_t total);
  void RunAndClose(const QString& programme, const QString& parametres);
  // Starts a program; when it cannot start, says so in the log and the error box.
  bool lance(const QString& programme, const QString& parametres);
  // Checks the signature of the downloaded file whose hash is `empreinte`, and that it is
  // the version `publiee` offered (the first four characters of the version text, as
  // bytes), newer than the installed one; returns that version. Throws saying why it
  // fails.
  QString verifieTelechargement(const minisign::Empreinte& empreinte, const std::string& publiee);
  // Runs `travail` on a thread of its own while the window's events run; returns once it
  // has ended, and rethrows what it threw.
  void enArrierePlan(const std::function<void()>& travail);
  http::Requete requete();
  // Adds one line to the log (and to standard output).
  void journal(const QString& ligne);

  QString dossier_;
  bool active_ = false;
  // Stopped when the window closes: the transfer under way ends and no other starts.
  http::Annulation annulation_;
  http::Delais delais_;

  QString DownloadUrl, DownloadFile, VersionUrl, SetupProgram, ProductTitle, UpdateDest;
  QString SetupParams, InstalledVersion, LaunchProgram, LaunchParams;
};

}  // namespace korval
