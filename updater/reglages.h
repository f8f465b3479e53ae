// The updater's settings: the lines of "Lang.qrv", the value of one line, the
// installed version kept in the registry view, and version numbers.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace korval {

class ErreurReglages : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The lines of a settings file (UTF-8, a leading byte-order mark skipped; LF, CRLF
// or CR endings). Throws ErreurReglages naming the file when it cannot be read.
QStringList chargeLignes(const QString& fichier);

// The value of line `n` (0..255): its text before the first "//", cut to its first
// 255 characters; nothing is trimmed. Throws ErreurReglages when the line is missing.
QString LangLine(const QStringList& lignes, int n);

// The largest download accepted, in bytes: line 25, a whole number of bytes. A missing
// or empty line gives 512 MiB. Throws ErreurReglages for anything else.
std::int64_t TailleMaximale(const QStringList& lignes);
inline constexpr std::int64_t kTailleMaximaleParDefaut = std::int64_t{512} << 20;

// The text of value "V" in `section` of registry key `cle`, "0.99" when missing.
// Opening the key creates it. Throws ErreurRegistre (registre.h) on failure.
QString ReadInstalledVersion(const QString& cle, const QString& section);

// A decimal number with "." as separator, whatever the locale; blanks around it are
// allowed. Throws ErreurReglages for an empty text or one that is not a number; its
// message shows the text whole, control characters written as \xNN. A text of bytes is
// UTF-8, and its bytes that are not (a server's) are shown as \xNN too.
double VersionValue(std::string_view octets);
double VersionValue(const QString& texte);
inline double VersionValue(const char* texte) { return VersionValue(std::string_view(texte)); }

}  // namespace korval
