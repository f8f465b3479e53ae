// The updater: one window that checks the installed version against the published one
// and starts the setup or launch program that "Lang.qrv" beside it names.
#include <QApplication>

#include "Programme.h"
#include "boiteerreur.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  // X never shows an empty caption: until the settings name the product, the window
  // manager shows the program's title.
  QCoreApplication::setApplicationName(QStringLiteral("Talvero"));
  korval::definisTitreProgramme(QStringLiteral("Talvero"));
  korval::TForm1 Form1(QCoreApplication::applicationDirPath());
  Form1.show();
  return app.exec();
}
