#include "lignepage.h"

#include <QList>
#include <string>

namespace korval {

namespace {

// Appends the characters of `texte` to `ligne` (a letter written as two
// UTF-16 units is one), at most `n`, the last of them "…" when it is longer.
void ajoute(std::u32string& ligne, const QString& texte, qsizetype n) {
  // A letter takes two UTF-16 units at most: so many hold n + 1 letters,
  // enough to tell a longer text, without converting the whole of a long one.
  const QList<uint> c = texte.left(2 * n + 2).toUcs4();
  const qsizetype garde = c.size() <= n ? c.size() : n - 1;
  for (qsizetype i = 0; i < garde; ++i) ligne += static_cast<char32_t>(c[i]);
  if (garde < c.size() && n > 0) ligne += U'…';
}

}  // namespace

QByteArray lignepage(const QString& origine, const char* quoi, const QString& texte) {
  std::u32string l;
  ajoute(l, QStringLiteral("korval32: la page "), kLongueurLignePage);
  ajoute(l, origine, kLongueurOriginePage);
  ajoute(l, QStringLiteral(" (") + QString::fromUtf8(quoi) + QStringLiteral(") : "),
         kLongueurLignePage);
  ajoute(l, texte, kLongueurLignePage - static_cast<qsizetype>(l.size()));
  for (char32_t& c : l) {
    switch (QChar::category(c)) {
      case QChar::Other_Control:
      case QChar::Other_Format:
      case QChar::Separator_Line:
      case QChar::Separator_Paragraph:
        c = U' ';
        break;
      default:
        break;
    }
  }
  return QString::fromUcs4(l.data(), static_cast<qsizetype>(l.size())).toUtf8();
}

}  // namespace korval
