// Draws every picture of the game and synthesises its card sound into one
// folder: korval_generateur <folder> [--apercu <folder>]. The pictures are
// drawn the same way at every run.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <cstdio>

#include "apercu.h"
#include "catalogue.h"
#include "gif.h"
#include "outils.h"
#include "production.h"
#include "son.h"

namespace {

// Fails on an open error or on a short write and names the path on stderr; callers fold the result
// into their flag, so later files are still written after a failure.
bool ecrit(const QString& chemin, const QByteArray& octets) {
  QFile f(chemin);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(octets) != octets.size()) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(chemin));
    return false;
  }
  return true;
}

// The encoder is picked from the extension: ".gif" goes to gif(), ".jpg" goes to Qt's JPEG writer
// at quality 92, and anything else is written as PNG. The empty array returned on failure is what
// main counts as an error.
QByteArray encode(const QImage& image, std::string_view fichier) {
  if (fichier.ends_with(".gif")) return korval::gen::gif(image);
  QByteArray octets;
  QBuffer tampon(&octets);
  tampon.open(QIODevice::WriteOnly);
  QImageWriter w(&tampon, fichier.ends_with(".jpg") ? "jpeg" : "png");
  if (fichier.ends_with(".jpg")) w.setQuality(92);
  if (!w.write(image)) {
    std::fprintf(stderr, "cannot encode %.*s: %s\n", int(fichier.size()), fichier.data(),
                 qPrintable(w.errorString()));
    return {};
  }
  return octets;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments();
  // args[0] is the program, so exactly 2 arguments (folder) or 4 (folder, "--apercu", folder) are
  // accepted; anything else exits with code 2.
  if (args.size() != 2 && !(args.size() == 4 && args[2] == QLatin1String("--apercu"))) {
    std::fprintf(stderr, "usage: korval_generateur <folder> [--apercu <folder>]\n");
    return 2;
  }
  // Its false result is not checked: a missing font file only falls back to a family name.
  korval::gen::chargePolices();
  const QDir dossier(args[1]);
  if (!QDir().mkpath(dossier.path())) {
    std::fprintf(stderr, "cannot create %s\n", qPrintable(dossier.path()));
    return 1;
  }

  const auto dessins = korval::gen::dessineTout();
  bool ok = true;
  // Each catalogue entry needs a drawing of exactly its catalogue size; a missing or misfit one is
  // reported and skipped, and the loop goes on so every problem is listed.
  for (const auto& fiche : korval::images::catalogue) {
    const auto trouve = dessins.find(std::string(fiche.nom));
    if (trouve == dessins.end() || trouve->second.size() != QSize(fiche.largeur, fiche.hauteur)) {
      std::fprintf(stderr, "picture %.*s not drawn at %dx%d\n", int(fiche.nom.size()),
                   fiche.nom.data(), fiche.largeur, fiche.hauteur);
      ok = false;
      continue;
    }
    const QByteArray octets = encode(trouve->second, fiche.fichier);
    const QString fichier = QString::fromUtf8(fiche.fichier.data(), fiche.fichier.size());
    // ok comes last so an earlier failure does not short-circuit this file's write.
    ok = !octets.isEmpty() && ecrit(dossier.filePath(fichier), octets) && ok;
  }
  // The loop only looks up catalogue names, so a drawing with no catalogue entry is caught here by
  // the count.
  if (dessins.size() != korval::images::catalogue.size()) {
    std::fprintf(stderr, "drawn pictures and catalogue differ\n");
    ok = false;
  }
  // The same rate feeds the synthesis and the header, so the sample count and the declared rate
  // agree.
  const int frequence = 44100;
  ok = ecrit(dossier.filePath(QStringLiteral("Carte.wav")),
             korval::gen::wav(korval::gen::claquementCarte(frequence), frequence)) &&
       ok;
  // Previews are written only when every file above succeeded.
  if (ok && args.size() == 4) ok = korval::gen::ecritApercus(dessins, args[3]);
  return ok ? 0 : 1;
}
