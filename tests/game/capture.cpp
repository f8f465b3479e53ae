// Writes what the X screen shows into a PNG file: capture <file.png>. Used by
// the whole-program tests (and to look at the game running under Xvfb).
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <cstdio>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "xcb");
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: capture <file.png>\n");
    return 2;
  }
  QScreen* ecran = QGuiApplication::primaryScreen();
  if (!ecran || !ecran->grabWindow(0).save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "capture: cannot grab the screen into %s\n", argv[1]);
    return 1;
  }
  return 0;
}
