// A page's words as one line of the game's standard error: one line whatever
// the page writes, no escape or separator that a terminal or a log reader
// acts on, and 300 characters at most, the game's prefix included.
#include "lignepage.h"

#include <gtest/gtest.h>

#include <QList>

namespace korval {
namespace {

qsizetype caracteres(const QByteArray& ligne) { return QString::fromUtf8(ligne).toUcs4().size(); }

TEST(LignePage, AShortMessageIsWrittenWhole) {
  EXPECT_EQ(lignepage(QStringLiteral("http://aide.example/index.php:12"), "console, erreur",
                      QStringLiteral("échec de « chargement »"))
                .toStdString(),
            "korval32: la page http://aide.example/index.php:12 (console, erreur) : échec de "
            "« chargement »");
}

// Every character that breaks a line or acts on a terminal becomes a blank,
// wherever it stands; the line keeps its length.
TEST(LignePage, ControlsAndSeparatorsAreBlanked) {
  const struct {
    char16_t c;
    const char* quoi;
  } cas[] = {
      {U'\n', "line feed"},
      {U'\r', "carriage return"},
      {U'\t', "tab"},
      {U'\v', "vertical tab"},
      {U'\f', "form feed"},
      {0x1B, "escape"},
      {0x07, "bell"},
      {0x7F, "delete"},
      {0x85, "next line (C1)"},
      {0x9B, "control sequence introducer (C1)"},
      {0x2028, "line separator"},
      {0x2029, "paragraph separator"},
      {0x202E, "right-to-left override"},
      {0x200B, "zero width space"},
      {0xFEFF, "byte order mark"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.quoi);
    const QString x(QChar{c.c});
    const QByteArray l = lignepage(QStringLiteral("http://a/") + x + QStringLiteral("b:1"), "alert",
                                   QStringLiteral("un") + x + QStringLiteral("deux") + x);
    EXPECT_EQ(l.toStdString(), "korval32: la page http://a/ b:1 (alert) : un deux ");
  }
}

// The whole line is cut at 300 characters, its last one "…"; a long origin
// is cut first at 100, so that the message still shows. Characters, not
// bytes nor UTF-16 units: a letter outside the basic plane counts once and
// stays whole.
TEST(LignePage, TheWholeLineIsCutAt300Characters) {
  const QString court = QStringLiteral("http://a/p:1");
  const QString prefixe = QStringLiteral("korval32: la page http://a/p:1 (console, erreur) : ");
  const QString emoji = QString::fromUcs4(U"\U0001F600", 1);
  const struct {
    const char* quoi;
    QString origine;
    QString texte;
    qsizetype longueur;  // in characters
    bool coupee;
  } cas[] = {
      {"short", court, QStringLiteral("x"), prefixe.size() + 1, false},
      {"exactly 300", court, QString(300 - prefixe.size(), QLatin1Char('x')), 300, false},
      {"one more", court, QString(301 - prefixe.size(), QLatin1Char('x')), 300, true},
      {"long message", court, QString(5000, QLatin1Char('x')), 300, true},
      {"long message of line separators", court, QString(5000, QChar(0x2028)), 300, true},
      {"letters outside the basic plane", court, emoji.repeated(1000), 300, true},
      {"long origin", QStringLiteral("http://a/") + QString(5000, QLatin1Char('o')),
       QString(5000, QLatin1Char('x')), 300, true},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.quoi);
    const QByteArray l = lignepage(c.origine, "console, erreur", c.texte);
    EXPECT_EQ(caracteres(l), c.longueur);
    EXPECT_EQ(QString::fromUtf8(l).endsWith(QStringLiteral("…")), c.coupee);
    EXPECT_FALSE(l.contains('\n'));
    EXPECT_FALSE(QString::fromUtf8(l).contains(QChar(0xFFFD))) << "a letter was broken";
    EXPECT_TRUE(l.startsWith("korval32: la page http://a/"));
  }
  // The long origin: its first 99 characters and "…", then the message.
  EXPECT_EQ(lignepage(QStringLiteral("http://a/") + QString(5000, 'o'), "alert",
                      QStringLiteral("message"))
                .toStdString(),
            "korval32: la page http://a/" + std::string(90, 'o') + "… (alert) : message");
}

}  // namespace
}  // namespace korval
