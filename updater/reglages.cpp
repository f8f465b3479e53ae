#include "reglages.h"

#include <QFile>
#include <charconv>
#include <cmath>
#include <string>

#include "lisible.h"
#include "registre.h"

namespace korval {

QStringList chargeLignes(const QString& fichier) {
  QFile f(fichier);
  if (!f.open(QIODevice::ReadOnly)) {
    throw ErreurReglages(
        QStringLiteral("Impossible de lire %1 : %2").arg(fichier, f.errorString()).toStdString());
  }
  QByteArray octets = f.readAll();
  // readAll can stop early on an error after a successful open, so the device's error is checked
  // as well.
  if (f.error() != QFileDevice::NoError) {
    throw ErreurReglages(
        QStringLiteral("Impossible de lire %1 : %2").arg(fichier, f.errorString()).toStdString());
  }
  if (octets.startsWith("\xEF\xBB\xBF")) octets.remove(0, 3);
  QString texte = QString::fromUtf8(octets);
  // CRLF is replaced first, so "a\r\nb" gives two lines, not the three that replacing CR first
  // would give.
  texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
  QStringList lignes = texte.split(u'\n');
  // A final line break ends the last line; it does not open another one.
  if (!lignes.isEmpty() && lignes.last().isEmpty()) lignes.removeLast();
  return lignes;
}

QString LangLine(const QStringList& lignes, int n) {
  if (n < 0 || n >= lignes.size()) {
    throw ErreurReglages(QStringLiteral("Lang.qrv : la ligne %1 manque (le fichier a %2 lignes)")
                             .arg(n)
                             .arg(lignes.size())
                             .toStdString());
  }
  const QString& ligne = lignes.at(n);
  const qsizetype commentaire = ligne.indexOf(QStringLiteral("//"));
  // "abc // note" gives "abc ", its trailing blank kept.
  return (commentaire < 0 ? ligne : ligne.left(commentaire)).left(255);
}

std::int64_t TailleMaximale(const QStringList& lignes) {
  constexpr int kLigne = 25;
  if (lignes.size() <= kLigne) return kTailleMaximaleParDefaut;
  const QString texte = LangLine(lignes, kLigne).trimmed();
  if (texte.isEmpty()) return kTailleMaximaleParDefaut;
  bool ok = false;
  const qlonglong n = texte.toLongLong(&ok);
  // The digit test rejects a leading sign that toLongLong would accept, such as "+5"; n <= 0
  // rejects "0" and negatives; "1048576" gives 1048576.
  if (!ok || n <= 0 || !texte.front().isDigit()) {
    throw ErreurReglages(QStringLiteral("Lang.qrv : la ligne %1 doit donner la taille maximale du "
                                        "téléchargement en octets, pas '%2'")
                             .arg(kLigne)
                             .arg(QString::fromStdString(lisible(texte.toStdString())))
                             .toStdString());
  }
  return n;
}

QString ReadInstalledVersion(const QString& cle, const QString& section) {
  const VueRegistre vue(cle.toStdString());
  return QString::fromStdString(vue.lisTexte(section.toStdString(), "V", "0.99"));
}

double VersionValue(const QString& texte) { return VersionValue(texte.toStdString()); }

double VersionValue(std::string_view octets) {
  const std::string t = QString::fromUtf8(octets.data(), static_cast<qsizetype>(octets.size()))
                            .trimmed()
                            .toStdString();
  std::string_view chiffres(t);
  // from_chars does not accept a leading "+", so one is dropped, but not before "-": "+1.5" gives
  // 1.5 while "+-1" still fails.
  if (chiffres.size() > 1 && chiffres[0] == '+' && chiffres[1] != '-') chiffres.remove_prefix(1);
  double v = 0;
  const auto [fin, ec] = std::from_chars(chiffres.data(), chiffres.data() + chiffres.size(), v);
  // from_chars ignores the locale, so "1,5" fails; the whole text must be read, so "1.2a" fails;
  // isfinite rejects "inf" and "nan", which from_chars parses.
  if (chiffres.empty() || ec != std::errc() || fin != chiffres.data() + chiffres.size() ||
      !std::isfinite(v)) {
    throw ErreurReglages("'" + lisible(octets) + "' n'est pas un nombre décimal valide");
  }
  return v;
}

}  // namespace korval
