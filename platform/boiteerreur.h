// The program's title and the platform's error box, which shows a message with that
// title as its caption. The title is the program's own (what Windows called the
// application title); it is not the caption of any window.
#pragma once

#include <QString>

class QWidget;

namespace korval {

void definisTitreProgramme(const QString& titre);
QString titreProgramme();

// Shows `message` modally in an error box captioned with the program's title, and
// writes it on standard error as well, so that a run from a terminal keeps a trace.
void afficheErreur(const QString& message, QWidget* parent = nullptr);

}  // namespace korval
