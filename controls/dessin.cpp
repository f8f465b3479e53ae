/*
 * Implements the frame and text routines declared in dessin.h. cadre3D paints each ring with four
 * one-pixel fillRect strips. sansMarques and caractereAccelerateur scan a caption for "&" marks.
 * dessineTexte first has decoupe split the text into shown lines with the positions to underline,
 * then either only measures (DT_CALCRECT) or draws each line and its underlines inside a clip that
 * is restored afterwards.
 */
#include "dessin.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStringList>
#include <vector>

namespace korval {

void cadre3D(QPainter& p, QRect r, const QColor& hautGauche, const QColor& basDroite,
             int epaisseur) {
  for (int k = 0; k < epaisseur; ++k) {
    // Ring k is inset by k on every side; for a 10×10 rect at (0, 0), ring 0 paints the top row x
    // 0..8 and the left column y 0..8 light, and the right column y 0..9 and the bottom row x 0..9
    // dark.
    const int g = r.x() + k, h = r.y() + k;
    const int d = r.x() + r.width() - 1 - k, b = r.y() + r.height() - 1 - k;
    if (d < g || b < h) break;
    p.fillRect(QRect(g, h, d - g, 1), hautGauche);
    p.fillRect(QRect(g, h, 1, b - h), hautGauche);
    p.fillRect(QRect(d, h, 1, b - h + 1), basDroite);
    p.fillRect(QRect(g, b, d - g + 1, 1), basDroite);
  }
}

QString sansMarques(const QString& legende) {
  QString resultat;
  if (legende.isEmpty()) return resultat;
  resultat.reserve(legende.size());
  // The loop stops before the last character, which is appended after it whatever it is: "A&"
  // stays "A&", and "&&x" gives "&x".
  for (qsizetype i = 0; i + 1 < legende.size(); ++i) {
    if (legende[i] == u'&' && legende[i + 1] != u'&') continue;
    resultat += legende[i];
  }
  resultat += legende.back();
  return resultat;
}

QChar caractereAccelerateur(const QString& legende) {
  for (qsizetype i = 0; i + 1 < legende.size(); ++i) {
    if (legende[i] != u'&') continue;
    if (legende[i + 1] != u'&') return legende[i + 1];
    ++i;  // "&&" shows one "&" and marks nothing
  }
  return QChar();
}

namespace {

// One line of text as shown, with the positions of its underlined characters.
struct Ligne {
  QString texte;
  std::vector<qsizetype> soulignes;
};

std::vector<Ligne> decoupe(const QString& texte) {
  // Starting with one empty line makes an empty text one empty line, and a CR LF pair counts as a
  // single break.
  std::vector<Ligne> lignes(1);
  for (qsizetype i = 0; i < texte.size(); ++i) {
    const QChar c = texte[i];
    if (c == u'\r' || c == u'\n') {
      if (c == u'\r' && i + 1 < texte.size() && texte[i + 1] == u'\n') ++i;
      lignes.emplace_back();
      continue;
    }
    Ligne& l = lignes.back();
    if (c == u'&') {
      if (i + 1 >= texte.size()) {  // a final "&" marks nothing and shows as itself
        l.texte += c;
        continue;
      }
      const QChar suivant = texte[i + 1];
      // An "&" just before a line break is dropped and marks nothing; the break itself is handled
      // on the next pass.
      if (suivant == u'\r' || suivant == u'\n') continue;
      if (suivant != u'&') l.soulignes.push_back(l.texte.size());
      l.texte += suivant;
      ++i;
      continue;
    }
    l.texte += c;
  }
  return lignes;
}

}  // namespace

void dessineTexte(QPainter& p, const QString& texte, QRect& rect, unsigned flags) {
  const QFontMetrics fm = p.fontMetrics();
  const std::vector<Ligne> lignes = decoupe(texte);
  const int hauteurLigne = fm.height();
  if (flags & DT_CALCRECT) {
    int largeur = 0;
    for (const Ligne& l : lignes) largeur = std::max(largeur, fm.horizontalAdvance(l.texte));
    // For "AB\nC" the size is the width of "AB" by two line heights.
    rect.setSize(QSize(largeur, hauteurLigne * static_cast<int>(lignes.size())));
    return;
  }
  if (rect.width() <= 0 || rect.height() <= 0) return;
  p.save();
  p.setClipRect(rect, Qt::IntersectClip);
  const QColor couleur = p.pen().color();
  // Underline thickness and its offset below the baseline are each at least one pixel.
  const int epaisseurTrait = std::max(1, fm.lineWidth());
  const int sousLigne = std::max(1, fm.underlinePos());
  int y = rect.y();
  for (const Ligne& l : lignes) {
    const int largeur = fm.horizontalAdvance(l.texte);
    int x = rect.x();
    // A line wider than rect gets a negative offset here and is cut by the clip.
    if (flags & DT_CENTER)
      x += (rect.width() - largeur) / 2;
    else if (flags & DT_RIGHT)
      x += rect.width() - largeur;
    const int ligneDeBase = y + fm.ascent();
    p.drawText(QPoint(x, ligneDeBase), l.texte);
    for (qsizetype pos : l.soulignes) {
      const int debut = x + fm.horizontalAdvance(l.texte.left(pos));
      const int largeurCar = fm.horizontalAdvance(l.texte.at(pos));
      p.fillRect(QRect(debut, ligneDeBase + sousLigne, largeurCar, epaisseurTrait), couleur);
    }
    y += hauteurLigne;
  }
  p.restore();
}

}  // namespace korval
