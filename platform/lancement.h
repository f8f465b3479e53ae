// Starting another program, in place of the shell's "open": the program runs detached
// from us, with its parameters split into arguments, and never through a shell, so no
// character of the parameters is interpreted.
#pragma once

#include <QString>
#include <QStringList>

namespace korval {

// Splits a parameter text into arguments: blanks separate them, double quotes group
// blanks into one argument (the quotes themselves are dropped), and three double quotes
// in a row stand for one literal double quote.
QStringList decoupeParametres(const QString& parametres);

// Starts `programme` (a name without "/" is looked up in PATH, a relative path is
// relative to the current folder) with `parametres`. Returns an empty text when the
// program was started, else the reason, which does not repeat the program's name.
QString demarreProgramme(const QString& programme, const QString& parametres);

}  // namespace korval
