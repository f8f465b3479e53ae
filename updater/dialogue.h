// The updater's question box: the platform's standard message dialog of a kind, with
// the buttons asked for, captioned in French.
#pragma once

#include <QString>

namespace korval {

// What the dialog shows as its icon.
enum class TypeDialogue { Avertissement, Erreur, Information, Confirmation };

// Buttons, combined with |; they appear in this order.
enum BoutonDialogue : unsigned { mbOui = 1, mbIgnorer = 2 };

// Results of the dialog: the button pressed, or mrAucun when it was closed otherwise.
enum ResultatDialogue : int { mrAucun = 0, mrIgnorer = 5, mrOui = 6 };

// Shows the dialog modally and returns the result. The first button is the default
// (Return presses it); Escape answers nothing, so only a button or the close box ends
// the dialog. The help context is kept on the dialog for a help system; none exists.
int AskDlg(const QString& message, const QString& titre, TypeDialogue type, unsigned boutons,
           int contexteAide);

}  // namespace korval
