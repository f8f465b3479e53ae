// The settings of the options window: read by control name for the game, and
// kept in the registry between runs (key "SOFTWARE\VESPANE\KORVAL 2", sections
// "Score", "Options", "NOMS" and "Version").
#pragma once

#include <string>
#include <string_view>

class QListWidget;

namespace korval {

class ErreurRegistre;
class TForm6;
class VueRegistre;

inline constexpr std::string_view kCleKorval = "SOFTWARE\\VESPANE\\KORVAL 2";

// Answers the game's settings reads (`Fenetre::coche`, `valeur`, `texte`,
// `active`) from the current state of the options window's controls, by the
// control's name. A name that is no control of the window reads as false, 0
// or the empty text.
class LecteurOptions {
 public:
  explicit LecteurOptions(const TForm6& options) : options_(options) {}

  // Check boxes and radio buttons: checked.
  bool coche(std::string_view controle) const;
  // `Valeurprise`: the track bar's position; `SpinEdit1`: its text as a
  // decimal integer, 200 when it is no integer.
  int valeur(std::string_view controle) const;
  // The four name edits: their text (UTF-8).
  std::string texte(std::string_view controle) const;
  // Any control: its own enabled state.
  bool active(std::string_view controle) const;

 private:
  const TForm6& options_;
};

// Load at start: the results list into `ListBoxScore` (appended) and every
// setting into the options window's controls, as a user's clicks would set
// them (their click handlers run), then the controls the load enables. A
// missing key, section or value, or a stored text that is no number, gives
// the setting's default; a key that cannot be opened gives every default.
// The table window then copies the sound and shuffle options into the game.
// The file is not read again when the start-up read of the full-screen setting
// read it and it has not changed since. False when the key could not be read:
// why, and that the settings will not be saved, is said on standard error.
bool chargeIni(TForm6& options, QListWidget& ListBoxScore);
void chargeIni(const VueRegistre& cle, TForm6& options, QListWidget& ListBoxScore);

// Save at the table window's close: the first ten lines of the results list,
// every setting and the installed version "2.41". Throws ErreurRegistre when
// the file cannot be written, with `messageSauvegarde` as its text; the stored
// file is then left as it was.
void sauveIni(const TForm6& options, const QListWidget& ListBoxScore);
// Writes into `cle` without saving it.
void sauveIni(VueRegistre& cle, const TForm6& options, const QListWidget& ListBoxScore);

// The one message of a failed save: what was not saved, where, and why in plain
// words, the system's wording of the cause in parentheses.
std::string messageSauvegarde(const ErreurRegistre& e);

// The full-screen setting alone, as the table window's creation reads it
// (false when absent, or when the key cannot be opened: the load that follows
// says why). What it read is kept for the load that follows at start.
bool ChargeIniModeVideoUniquement();

}  // namespace korval
