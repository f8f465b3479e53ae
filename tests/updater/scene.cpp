/*
 * Builds a private setting for one updater run. Depot makes a temporary folder tree, writes two
 * scripts that record their start time and arguments, serves the "depot" folder over HTTP and
 * prepares settings lines that point at all of them. Scene writes those lines, copies the updater
 * binary beside them, starts its own Xvfb and runs the updater with its config and runtime folders
 * redirected, then watches the process. Set lang and environnement before demarre; xdotool, window
 * and key calls need the display that demarre creates.
 */
#include "scene.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QThread>
#include <algorithm>
#include <stdexcept>

namespace korval::test {
namespace {

// The clock is read first: the moment of the launch, as near to it as a script can be.
const char* kEnregistreur =
    "#!/bin/sh\n"
    "date +%s%3N > \"$0.heure\"\n"
    "printf '%s\\n' \"$@\" > \"$0.args.tmp\"\n"
    "mv \"$0.args.tmp\" \"$0.args\"\n";

// Owner read, write and execute only; group and other bits are cleared.
void rendsExecutable(const QString& f) {
  QFile::setPermissions(f, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

}  // namespace

// A runnable shell script of about 50 kB that names release 2.50, matching the version in
// kCommentaire.
const QByteArray Depot::kMiseAJour = "#!/bin/sh\n# KORVAL 2.50\n" + QByteArray(50000, '#') + "\n";
// Only the "version:" part is used by the updater to compare the signed release with the offered
// one.
const QString Depot::kCommentaire = "version:2.50 file:maj.bin";

Depot::Depot() {
  if (!dossier_.isValid()) throw std::runtime_error("dossier temporaire");
  racine = dossier_.path();
  prog = racine + "/prog";
  depot = racine + "/depot";
  config = racine + "/config";
  courant = racine + "/courant";
  for (const QString& d : {prog, depot, config, courant}) QDir().mkpath(d);
  for (const char* s : {"lance.sh", "setup.sh"}) {
    ecrisFichier(prog + "/" + s, kEnregistreur);
    rendsExecutable(prog + "/" + s);
  }
  serveur_ = std::make_unique<ServeurHttp>(depot);
  const QString adresse = serveur_->adresse();
  // Index 19 is a relative name, so the download lands in "courant", the updater's working folder.
  // Index 20 holds a quoted argument and no blank before "//", which checks how comments are
  // stripped.
  lang = QStringList{
      "réglages de test // non lue",
      "ligne 1",
      "ligne 2 // le blanc avant les barres fait partie de la valeur",
      "ligne 3",
      "installée :",
      "publiée :",
      "ligne 6",
      "ligne 7",
      "ligne 8",
      "Installer la nouvelle version ?",
      "ligne 10",
      "ligne 11",
      "reportée:",
      "KORVAL Test",
      racine + "/destination",
      prog + "/setup.sh",
      "non lue",
      adresse + "/maj.bin",
      adresse + "/version.txt",
      "maj.bin",
      "CODE-TEST \"deux mots\"// code de lancement",
      prog + "/lance.sh",
      "SOFTWARE\\VESPANE\\KORVAL 2",
      "Version",
  };
}

void Depot::publie(const QString& nom, const QByteArray& contenu) {
  ecrisFichier(depot + "/" + nom, contenu);
}

void Depot::versionInstallee(const QString& v) {
  ecrisFichier(config + "/VESPANE/KORVAL 2.ini", "[Version]\nV=" + v.toUtf8() + "\n");
}

// The key is made under racine, and lang is padded so that index 24 exists. A blank before "//"
// keeps the comment apart from the base64 key.
void Depot::publieMiseAJourSignee(const QString& commentaireFiable) {
  const CleMinisign cle = creeCle(racine, "editeur");
  publie("maj.bin", kMiseAJour);
  signe(cle, depot + "/maj.bin", false, commentaireFiable);
  while (lang.size() < 25) lang << QString();
  lang[24] = cle.publique + " // clé de l'éditeur";
}

// The arguments are written to a .tmp file and then renamed, so an existing .args file is
// complete; nullopt means the script has not finished recording.
std::optional<QStringList> Depot::arguments(const QString& script) const {
  const QString f = prog + "/" + script + ".args";
  if (!QFile::exists(f)) return std::nullopt;
  return QString::fromUtf8(lisFichier(f)).split(u'\n', Qt::SkipEmptyParts);
}

// A missing or empty file reads as 0.
qint64 Depot::heureDepart(const QString& script) const {
  return lisFichier(prog + "/" + script + ".heure").trimmed().toLongLong();
}

void Depot::ecrisLang() const {
  ecrisFichier(prog + "/Lang.qrv", lang.join(u'\n').toUtf8() + "\n");
}

EcranX::EcranX() {
  // Never reset: between two xdotool calls the server would otherwise reset, and refuse
  // the updater if it connects at that moment.
  xvfb_.setProgram("Xvfb");
  // "-displayfd 1" makes Xvfb choose a free display and print its number on stdout, so tests
  // running in parallel never share one.
  xvfb_.setArguments(
      {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset"});
  xvfb_.setStandardErrorFile(QProcess::nullDevice());
  xvfb_.start();
  // Loops until a whole line is there; it stops when 10 s pass with no output.
  while (xvfb_.waitForReadyRead(10000) && !xvfb_.canReadLine()) {
  }
  if (!xvfb_.canReadLine()) throw std::runtime_error("Xvfb ne démarre pas");
  display_ = ":" + QString::fromLatin1(xvfb_.readLine().trimmed());
}

// Asks politely, then kills after 3 s.
EcranX::~EcranX() {
  xvfb_.terminate();
  if (!xvfb_.waitForFinished(3000)) {
    xvfb_.kill();
    xvfb_.waitForFinished(3000);
  }
}

Scene::~Scene() {
  if (updater_.state() != QProcess::NotRunning) {
    updater_.kill();
    updater_.waitForFinished(3000);
  }
}

void Scene::demarre() {
  if (ecrireLang) ecrisLang();
  QFile::copy(KORVAL_UPDATER, prog + "/updater");
  QFile::copy(KORVAL_LOGO, prog + "/Logo48x48.jpg");
  rendsExecutable(prog + "/updater");
  ecran_ = std::make_unique<EcranX>();
  QDir().mkpath(racine + "/run");
  // The runtime folder must be owner-only, as Qt expects.
  QFile::setPermissions(racine + "/run", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DISPLAY", ecran_->display());
  env.insert("QT_QPA_PLATFORM", "xcb");
  env.insert("XDG_CONFIG_HOME", config);
  env.insert("XDG_RUNTIME_DIR", racine + "/run");
  // Entries from environnement override the values inserted above.
  for (auto v = environnement.cbegin(); v != environnement.cend(); ++v)
    env.insert(v.key(), v.value());
  updater_.setProcessEnvironment(env);
  updater_.setWorkingDirectory(courant);
  updater_.setStandardOutputFile(racine + "/sortie.txt");
  updater_.setStandardErrorFile(racine + "/erreurs.txt");
  // fin_ is reset, so a second run is watched anew.
  debut_ = QDateTime::currentMSecsSinceEpoch();
  fin_ = 0;
  updater_.start(prog + "/updater", {});
  if (!updater_.waitForStarted(10000)) throw std::runtime_error("l'updater ne démarre pas");
  pid_ = updater_.processId();
}

bool Scene::enCours() {
  // fin_ is set once, at the first call that sees the process ended.
  if (fin_ == 0 && (updater_.state() == QProcess::NotRunning || updater_.waitForFinished(0))) {
    fin_ = QDateTime::currentMSecsSinceEpoch();
  }
  return fin_ == 0;
}

// The condition is tested before the deadline, so a condition true at the last moment still
// succeeds. While the process runs, each round waits up to 20 ms for it to end.
bool Scene::attends(const std::function<bool()>& condition, int ms) {
  const qint64 limite = QDateTime::currentMSecsSinceEpoch() + ms;
  while (!condition()) {
    if (QDateTime::currentMSecsSinceEpoch() > limite) return false;
    if (enCours()) updater_.waitForFinished(20);
    enCours();
    QThread::msleep(5);
  }
  return true;
}

QStringList Scene::journal() const {
  return QString::fromUtf8(lisFichier(racine + "/sortie.txt")).split(u'\n', Qt::SkipEmptyParts);
}

QString Scene::erreurs() const { return QString::fromUtf8(lisFichier(racine + "/erreurs.txt")); }

QString Scene::xdotool(const QStringList& arguments) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DISPLAY", ecran_->display());
  p.setProcessEnvironment(env);
  p.start("xdotool", arguments);
  p.waitForFinished(10000);
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

QStringList Scene::fenetres(const QString& motif) {
  QStringList a{"search", "--all", "--onlyvisible", "--pid", QString::number(updater_.processId())};
  if (!motif.isEmpty()) a << "--name" << motif;
  QStringList ids = xdotool(a).split(u'\n', Qt::SkipEmptyParts);
  // In order of creation: the program's main window first.
  std::sort(ids.begin(), ids.end(),
            [](const QString& x, const QString& y) { return x.toULong() < y.toULong(); });
  return ids;
}

QString Scene::nomFenetreActive() { return xdotool({"getwindowfocus", "getwindowname"}); }

void Scene::touche(const QString& t) { xdotool({"key", t}); }

void Scene::cliqueQuit() {
  const QStringList ids = fenetres();
  if (ids.isEmpty()) return;
  const QString geometrie = xdotool({"getwindowgeometry", ids.front()});
  const auto m = QRegularExpression("Position: (\\d+),(\\d+)").match(geometrie);
  // The Quit button sits at (453, 404) in the window and measures 92×30, so +46 and +15 reach its
  // centre. Without a match, the position counts as 0.
  const int x = m.captured(1).toInt() + 453 + 46, y = m.captured(2).toInt() + 404 + 15;
  xdotool({"mousemove", QString::number(x), QString::number(y)});
  xdotool({"click", "1"});
}

void Scene::fermeFenetre(const QString& id) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DISPLAY", ecran_->display());
  p.setProcessEnvironment(env);
  p.start(KORVAL_FERME_FENETRE, {id});
  p.waitForFinished(10000);
}

}  // namespace korval::test
