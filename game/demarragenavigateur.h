// How the browser engine is started. The game's pages are plain HTML and need
// no GPU: Chromium runs without it (--disable-gpu) and Qt Quick, which puts
// the pages into the table window, draws with its software renderer, so that
// the window is composed and sent to the screen without OpenGL (a frame of a
// card move then costs a copy of the table, not a pass through OpenGL). A
// user whose QTWEBENGINE_CHROMIUM_FLAGS name the GPU or a GL backend, or who
// chose Qt Quick's renderer himself, keeps what he chose.
#pragma once

#include <QByteArray>

namespace korval {

struct DemarrageNavigateur {
  QByteArray drapeaux;         // QTWEBENGINE_CHROMIUM_FLAGS for the engine
  bool quicklogiciel = false;  // Qt Quick to draw with its software renderer
};

// From the user's QTWEBENGINE_CHROMIUM_FLAGS and whether he chose Qt Quick's
// renderer (QT_QUICK_BACKEND or QSG_RHI_BACKEND set).
DemarrageNavigateur demarrageNavigateur(const QByteArray& drapeauxutilisateur, bool rendu);

}  // namespace korval
