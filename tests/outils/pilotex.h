// Driving a whole program on an X server of the test's own, as a user would:
// xdotool's requests (search a window, move the mouse and click, keys) and a
// capture of the screen, each run with the given environment (its DISPLAY).
#pragma once

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace korval::test {

// The environment of the game started by a test: this process's own, with the
// test's X server (`affichage`), its settings and runtime folders inside
// `dossier` (the runtime one made, private to its owner), and nothing of the
// runner's that changes how the game starts (platform, a Wayland session,
// servers of the pages, the browser engine's flags, a launcher's notice, a
// preloaded library). The test's own process reads and writes the settings
// in the same place.
QProcessEnvironment environnementJeu(const QString& affichage, const QString& dossier);

// xdotool's output, trimmed; empty when it failed or is not installed.
QString xdotool(const QProcessEnvironment& env, const QStringList& arguments);

// The id of the game's table window (named "KORVAL") once it is mapped (0.5 s
// after the start on an idle machine), empty when it did not appear or `jeu`
// ended first. xdotool is asked again and again: one search can fail while
// the game's windows come and go.
QString fenetreKorval(const QProcessEnvironment& env, const QProcess& jeu);

// A press of the first button at (x, y) of `fenetre`.
void cliqueDans(const QProcessEnvironment& env, const QString& fenetre, int x, int y);

// The screen as the capture program `capture` writes it into `fichier`; a null
// picture when it failed.
QImage captureEcran(const QProcessEnvironment& env, const QString& capture, const QString& fichier);

}  // namespace korval::test
