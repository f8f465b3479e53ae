// What a page says (its alerts, its console) as one line of the game's
// standard error: plain text that cannot break the line, forge one of the
// game's own lines nor drive a terminal, and short.
#pragma once

#include <QByteArray>
#include <QString>

namespace korval {

// The longest line, in characters, and the longest origin in it.
inline constexpr int kLongueurLignePage = 300;
inline constexpr int kLongueurOriginePage = 100;

// "korval32: la page <origine> (<quoi>) : <texte>" (`quoi` in UTF-8) in UTF-8,
// without its line end: control and format characters and the line and
// paragraph separators (U+2028, U+2029) blanked, the origin cut at
// kLongueurOriginePage characters and the whole line at kLongueurLignePage,
// each cut ending with "…".
QByteArray lignepage(const QString& origine, const char* quoi, const QString& texte);

}  // namespace korval
