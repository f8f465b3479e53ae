/*
 * Test helpers around outside programs and files: a Python HTTP server run as a child process
 * whose request journal is read back line by line, a runner that turns any failed program into an
 * exception, minisign key and signature creation through that runner, and an Editeur that builds
 * minisign-shaped keys and signatures directly with libsodium. ServeurHttp must finish its
 * constructor, which blocks until the script reports its ports, before any address or journal is
 * used.
 */
#include "outils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace korval::test {

// The journal goes in the folder that holds `dossier`, not inside it, so it is never among the
// served files.
ServeurHttp::ServeurHttp(const QString& dossier, double delai)
    : journal_(QFileInfo(dossier).absolutePath() + QStringLiteral("/requetes.log")) {
  // Emptied first, so that lines left from an earlier server are not counted as requests.
  ecrisFichier(journal_, {});
  processus_.setProgram(QStringLiteral(KORVAL_PYTHON3));
  processus_.setArguments(
      {QStringLiteral(KORVAL_SERVEUR_HTTP), dossier, journal_, QString::number(delai)});
  processus_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  processus_.start();
  if (!processus_.waitForStarted(10000)) throw std::runtime_error("python3 ne démarre pas");
  // Blocks until the script's first full line, up to 10 s for each wait; a script that prints
  // nothing throws.
  while (!processus_.canReadLine()) {
    if (!processus_.waitForReadyRead(10000)) throw std::runtime_error("le serveur ne répond pas");
  }
  // That line holds the served port and the silent port, separated by a space; a missing field
  // leaves its port at 0.
  const QList<QByteArray> ports = processus_.readLine().trimmed().split(' ');
  port_ = ports.value(0).toInt();
  portSourd_ = ports.value(1).toInt();
}

ServeurHttp::~ServeurHttp() {
  // Killed rather than asked to stop, since the script may be busy on a request that never ends.
  processus_.kill();
  processus_.waitForFinished(5000);
}

QString ServeurHttp::adresse() const { return QStringLiteral("127.0.0.1:%1").arg(port_); }

QString ServeurHttp::adresseSourde() const {
  return QStringLiteral("127.0.0.1:%1").arg(portSourd_);
}

namespace {
const QString kServie = QStringLiteral("servie\t");  // the mark of an answered request's line
}  // namespace

QStringList ServeurHttp::requetes() const {
  QStringList r;
  // Lines marked as answered are left out, so a request shows here as soon as it arrives, whether
  // or not it was answered.
  for (const QString& l : QString::fromUtf8(lisFichier(journal_)).split(u'\n', Qt::SkipEmptyParts))
    if (!l.startsWith(kServie)) r << l;
  return r;
}

QStringList ServeurHttp::requetesServies() const {
  QStringList r;
  for (const QString& l : QString::fromUtf8(lisFichier(journal_)).split(u'\n', Qt::SkipEmptyParts))
    if (l.startsWith(kServie)) r << l.mid(kServie.size());
  return r;
}

QByteArray execute(const QString& programme, const QStringList& arguments) {
  QProcess p;
  // Standard input is the null device, so a program that reads it gets end of file instead of
  // waiting.
  p.setStandardInputFile(QProcess::nullDevice());
  p.start(programme, arguments);
  // A timeout after 30 s, a crash and a nonzero exit code all throw, with the program's standard
  // error in the message.
  if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    throw std::runtime_error(
        (programme + QStringLiteral(" a échoué : ") + QString::fromUtf8(p.readAllStandardError()))
            .toStdString());
  }
  return p.readAllStandardOutput();
}

CleMinisign creeCle(const QString& dossier, const QString& nom) {
  CleMinisign c;
  const QString pub = dossier + u'/' + nom + QStringLiteral(".pub");
  c.secrete = dossier + u'/' + nom + QStringLiteral(".key");
  execute(QStringLiteral("minisign"),
          {QStringLiteral("-G"), QStringLiteral("-W"), QStringLiteral("-f"), QStringLiteral("-p"),
           pub, QStringLiteral("-s"), c.secrete});
  // The key is the second non-empty line of the .pub file, after its comment line.
  c.publique = QString::fromUtf8(lisFichier(pub)).split(u'\n', Qt::SkipEmptyParts).value(1);
  return c;
}

void signe(const CleMinisign& cle, const QString& fichier, bool ancienFormat,
           const QString& commentaireFiable) {
  QStringList a{QStringLiteral("-S"), QStringLiteral("-s"), cle.secrete, QStringLiteral("-m"),
                fichier};
  if (ancienFormat) a << QStringLiteral("-l");
  if (!commentaireFiable.isEmpty()) a << QStringLiteral("-t") << commentaireFiable;
  execute(QStringLiteral("minisign"), a);
}

void ecrisFichier(const QString& chemin, const QByteArray& contenu) {
  QDir().mkpath(QFileInfo(chemin).absolutePath());
  QFile f(chemin);
  // A write that stores fewer bytes than asked throws, just like a failed open.
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(contenu) != contenu.size()) {
    throw std::runtime_error(("écriture impossible : " + chemin).toStdString());
  }
}

QByteArray lisFichier(const QString& chemin) {
  QFile f(chemin);
  // A file that cannot be opened reads as empty, the same as an empty file.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace korval::test

#include <sodium.h>

#include <cstring>

namespace korval::test {

Editeur::Editeur(unsigned char octetId) {
  if (sodium_init() < 0) throw std::runtime_error("libsodium");
  std::memset(id, octetId, sizeof id);
  crypto_sign_keypair(publique, secrete);
}

QString Editeur::clePublique() const {
  // 2 algorithm bytes, 8 of id and 32 of key: 42 bytes, which base64 turns into 56 characters.
  QByteArray octets("Ed");
  octets.append(reinterpret_cast<const char*>(id), 8);
  octets.append(reinterpret_cast<const char*>(publique), 32);
  return QString::fromLatin1(octets.toBase64());
}

QByteArray Editeur::signe(const QByteArray& contenu, bool prehache,
                          const QByteArray& commentaire) const {
  QByteArray message = contenu;
  // Prehashed mode signs the 64-byte BLAKE2b digest of the content instead of the content itself.
  if (prehache) {
    message.resize(crypto_generichash_BYTES_MAX);
    crypto_generichash(reinterpret_cast<unsigned char*>(message.data()), message.size(),
                       reinterpret_cast<const unsigned char*>(contenu.constData()), contenu.size(),
                       nullptr, 0);
  }
  unsigned char sig[64];
  crypto_sign_detached(sig, nullptr, reinterpret_cast<const unsigned char*>(message.constData()),
                       message.size(), secrete);
  // "ED" marks a prehashed signature and "Ed" a legacy one; the id and the 64-byte signature
  // follow.
  QByteArray ligne(prehache ? "ED" : "Ed");
  ligne.append(reinterpret_cast<const char*>(id), 8);
  ligne.append(reinterpret_cast<const char*>(sig), 64);
  // The global signature covers the content signature followed by the trusted comment, so changing
  // either one makes it fail.
  QByteArray global(reinterpret_cast<const char*>(sig), 64);
  global.append(commentaire);
  unsigned char sigGlobale[64];
  crypto_sign_detached(sigGlobale, nullptr,
                       reinterpret_cast<const unsigned char*>(global.constData()), global.size(),
                       secrete);
  return "untrusted comment: signature de test\n" + ligne.toBase64() +
         "\ntrusted comment: " + commentaire + "\n" +
         QByteArray(reinterpret_cast<const char*>(sigGlobale), 64).toBase64() + "\n";
}

}  // namespace korval::test
