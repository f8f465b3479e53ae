// Drawing routines shared by the controls: the three-dimensional frame of
// panels and buttons, and Windows-style text output, in which a single "&"
// marks the next character as the accelerator (drawn underlined) and a
// doubled "&" shows one "&".
#pragma once

#include <QChar>
#include <QColor>
#include <QRect>
#include <QString>

class QPainter;

namespace korval {

// Draws `epaisseur` one-pixel rings inside `r`, outermost first. On each ring
// the top row (but its rightmost pixel) and the left column (but its bottom
// pixel) take `hautGauche`; the right column and the whole bottom row take
// `basDroite`. Stops at 0 or less, or once a ring would be empty.
void cadre3D(QPainter& p, QRect r, const QColor& hautGauche, const QColor& basDroite,
             int epaisseur);

// The caption without accelerator marks: a single "&" is dropped, a doubled
// one becomes one, and a caption's last character is always kept.
QString sansMarques(const QString& legende);

// The accelerator character of a caption (the one after the first single
// "&"), or a null character when there is none.
QChar caractereAccelerateur(const QString& legende);

// Flags of `dessineTexte`, with the values Windows gives them.
inline constexpr unsigned DT_LEFT = 0x0;
inline constexpr unsigned DT_CENTER = 0x1;
inline constexpr unsigned DT_RIGHT = 0x2;
inline constexpr unsigned DT_CALCRECT = 0x400;

// Writes `texte` with the painter's font and pen colour, its accelerator
// marks interpreted, line breaks starting new lines. With DT_CALCRECT it only
// measures: `rect` keeps its top-left corner and takes the size of the text.
// Otherwise each line is placed in `rect` by DT_LEFT, DT_CENTER or DT_RIGHT,
// the text's top at the rectangle's top, and nothing outside `rect` is drawn.
void dessineTexte(QPainter& p, const QString& texte, QRect& rect, unsigned flags);

}  // namespace korval
