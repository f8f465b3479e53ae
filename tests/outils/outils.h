// Helpers shared by the tests: a real HTTP server on 127.0.0.1 serving a folder, and
// minisign keys and signatures made with the minisign program.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace korval::test {

// tests/outils/serveur_http.py, started on a free port; stopped by the destructor. Its
// special paths answer in hostile ways (never, without end, ...): see the script.
class ServeurHttp {
 public:
  // Serves the files of `dossier`, each answer `delai` seconds after its request (a slow
  // server); the request journal, written as each request comes, is kept beside it.
  explicit ServeurHttp(const QString& dossier, double delai = 0);
  ~ServeurHttp();
  ServeurHttp(const ServeurHttp&) = delete;
  ServeurHttp& operator=(const ServeurHttp&) = delete;

  int port() const { return port_; }
  // "127.0.0.1:PORT", an address without its scheme.
  QString adresse() const;
  // The address of a port whose connections never complete.
  QString adresseSourde() const;
  // One line per request received so far: the path, a tab, the User-Agent.
  QStringList requetes() const;
  // The same for the requests answered so far (or given up, the client gone).
  QStringList requetesServies() const;

 private:
  QProcess processus_;
  QString journal_;
  int port_ = 0;
  int portSourd_ = 0;
};

// Runs a program to its end; returns its standard output, or throws with its errors.
QByteArray execute(const QString& programme, const QStringList& arguments);

// A minisign key pair made in `dossier` (no password).
struct CleMinisign {
  QString publique;  // the base64 line of the public key
  QString secrete;   // path of the secret key file
};
CleMinisign creeCle(const QString& dossier, const QString& nom);
// Writes `fichier` + ".minisig" with minisign's default (prehashed) format, or its
// legacy one, with `commentaireFiable` as trusted comment (minisign's own when empty).
void signe(const CleMinisign& cle, const QString& fichier, bool ancienFormat = false,
           const QString& commentaireFiable = {});

void ecrisFichier(const QString& chemin, const QByteArray& contenu);
QByteArray lisFichier(const QString& chemin);

}  // namespace korval::test

namespace korval::test {

// A publisher made directly with libsodium, so that a test can choose its key id and
// shape every part of a signature.
struct Editeur {
  unsigned char id[8];
  unsigned char publique[32];
  unsigned char secrete[64];

  // A new key pair whose id is 8 times `octetId`.
  explicit Editeur(unsigned char octetId);
  // The base64 line of the public key, as in a minisign .pub file.
  QString clePublique() const;
  // A .minisig text for `contenu`: "ED" (hashed) or "Ed" (legacy).
  QByteArray signe(const QByteArray& contenu, bool prehache = true,
                   const QByteArray& commentaire = "timestamp:0\tfile:maj.bin") const;
};

}  // namespace korval::test
