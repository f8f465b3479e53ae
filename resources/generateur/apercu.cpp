/*
 * Composes preview sheets from the generated pictures, which `ecritApercus` receives as a map from
 * name to image; `d.at` throws if a name is absent. `planche` copies the card sheet and frames its
 * cells. `fenetre` lays out a 1024 x 768 window: table and hand, then a caller-supplied scene,
 * then the bar with sky and buttons. Sprites are composited through their masks by `poseSprite`.
 * Five PNG files are written, and each save is attempted even when an earlier one failed.
 */
#include "apercu.h"

#include <QBuffer>
#include <QDir>
#include <QLinearGradient>
#include <QPainter>

#include "catalogue.h"
#include "gif.h"
#include "outils.h"

namespace korval::gen {

namespace {

using Dessins = std::map<std::string, QImage>;

// The working copy of the card sheet: every cell framed in grey.
QImage planche(const Dessins& d) {
  // A converted copy is drawn on, so the card sheet in `d` is left unchanged.
  QImage p = d.at("CAR8B").convertToFormat(QImage::Format_RGB32);
  QPainter q(&p);
  q.setPen(QColor(128, 128, 128));
  // The -1 on the right and bottom keeps the 1-pixel frame inside each cell, since drawRect with a
  // pen covers one pixel past the rect.
  for (int c = 1; c <= 32; ++c) q.drawRect(images::celluleCarte(c).adjusted(0, 0, -1, -1));
  return p;
}

// A 1024 x 768 window: table, hand and button bar; `scene` adds the rest.
template <class Scene>
QImage fenetre(const Dessins& d, const std::vector<int>& main, Scene scene) {
  // The table takes 688 pixels and the bar 80. The hand starts at y = 688 - 166 + 30 = 552 and x =
  // 512 - 268 = 244, with cards 60 pixels apart.
  const int W = 1024, H = 768, hauteurTable = H - 80;
  const int cx = W / 2, ymain = hauteurTable - 166 + 30, xmain = W / 2 - 537 / 2;
  const QImage cartes = planche(d);
  QImage v(W, H, QImage::Format_RGB32);
  v.fill(Qt::black);
  {
    QPainter p(&v);
    // The clip keeps the table and the scene off the window's outer black pixel and out of the
    // bar.
    p.setClipRect(QRect(1, 1, W - 1, hauteurTable - 1));
    // The table is drawn starting 690 pixels left of the centre, i.e. at x = -178; the card-sheet
    // preview copies its image from that same offset.
    p.drawImage(W / 2 - 690, 1, d.at("Tableres"));
    for (std::size_t i = 0; i < main.size(); ++i)
      p.drawImage(xmain + 60 * int(i), ymain, cartes, images::celluleCarte(main[i]).x(),
                  images::celluleCarte(main[i]).y(), 106, 166);
    auto carte = [&](int c, QRect ou) { p.drawImage(ou, cartes, images::celluleCarte(c)); };
    // Scenes that add sprites must call p.end() first, because `poseSprite` opens its own painter
    // on `v` and an image accepts one active painter at a time.
    scene(v, p, carte, cx, 194);
  }
  // A fresh painter with no clip, opened after the inner one is destroyed, so the bar can be drawn
  // below the table.
  QPainter p(&v);
  const QImage& ciel = d.at("ImageCiel");
  for (int x = 1; x < W; x += ciel.width()) p.drawImage(x, hauteurTable, ciel);
  p.fillRect(QRect(8, hauteurTable + 50, 441, 26), QColor(192, 192, 192));
  p.setFont(police(Police::Sans, 13));
  p.setPen(Qt::red);
  p.drawText(QRect(12, hauteurTable + 50, 441, 26), Qt::AlignVCenter, "Vous devez couper");
  const char* boutons[] = {"Nouvelle Partie", "Configurer", "Conseil", "Page d'aide",
                           "Voir Score",      "A Propos",   "Quitter"};
  // Seven buttons, each 75 pixels wide at an 80-pixel pitch, shaded grey-white-grey across.
  for (int i = 0; i < 7; ++i) {
    const QRect b(9 + 80 * i, hauteurTable + 4, 75, 34);
    QLinearGradient g(b.left(), 0, b.right(), 0);
    g.setColorAt(0, QColor(128, 128, 128));
    g.setColorAt(0.5, Qt::white);
    g.setColorAt(1, QColor(128, 128, 128));
    p.fillRect(b, g);
    p.setPen(Qt::black);
    p.setFont(police(Police::Sans, 11));
    p.drawText(b, Qt::AlignCenter | Qt::TextWordWrap, boutons[i]);
  }
  return v;
}

bool sauve(const QImage& image, const QDir& dossier, const char* nom) {
  return image.save(dossier.filePath(QString::fromLatin1(nom)), "png");
}

}  // namespace

void poseSprite(QImage& ecran, const QImage& sprite, const QImage& masque, int x, int y) {
  QPainter p(&ecran);
  // The mask is ANDed in first, then the sprite is ORed on top. In the opposite order, the AND
  // would erase part of the sprite.
  p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
  p.drawImage(x, y, masque);
  p.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
  p.drawImage(x, y, sprite);
}

bool ecritApercus(const Dessins& d, const QString& chemin) {
  // mkpath also succeeds when the folder already exists.
  if (!QDir().mkpath(chemin)) return false;
  const QDir dossier(chemin);
  // Each save is written as `sauve(...) && ok`, so the save always runs, and one failure only
  // clears `ok`.
  bool ok = true;
  auto sprite = [&d](QImage& v, const char* image, const char* masque, int x, int y) {
    poseSprite(v, d.at(image), d.at(masque), x, y);
  };

  // Bidding: the turned card beside seat 2, seat 4 passes, seat 3 takes.
  ok = sauve(fenetre(d, {1, 2, 9, 13, 17, 22, 27, 30},
                     [&](QImage& v, QPainter& p, auto carte, int cx, int cy) {
                       // The whole 166-pixel cell is scaled into a 96-pixel-tall rect.
                       carte(21, QRect(cx + 200, cy - 70, 106, 96));
                       p.end();
                       sprite(v, "ImageResPasse", "ImagePasseMask", cx - 400 + 42, cy - 21);
                       sprite(v, "ImageResPrends", "ImageprendsMask", cx - 100 + 21, cy - 200 + 21);
                       sprite(v, "ImageResPasse", "ImagePasseMask", cx - 100 - 21, cy + 200 - 42);
                     }),
             dossier, "apercu_encheres.png") &&
       ok;

  // Play: a full trick with belote and rebelote beside two cards, the arrows.
  ok = sauve(fenetre(d, {3, 6, 10, 14, 26, 32},
                     [&](QImage& v, QPainter& p, auto carte, int cx, int cy) {
                       // One place for each of the four seats, going bottom, right, top, left.
                       const QRect places[] = {{cx - 83, 214, 106, 100},
                                               {cx + 3, 131, 106, 100},
                                               {cx - 83, 68, 106, 100},
                                               {cx - 176, 131, 106, 100}};
                       const int pli[] = {7, 12, 23, 31};
                       for (int i = 0; i < 4; ++i) carte(pli[i], places[i]);
                       p.end();
                       const int x1 = cx - 83, y1 = 214, x2 = cx + 3, y2 = 131;
                       // The bubbles are placed from the first two places: y = 214 + 71 + 25 = 310
                       // for belote, and x = 515 - 85 + 200 = 630 for rebelote.
                       sprite(v, "ImageResBelote", "ImageBeloteMask", x1, y1 + y1 / 3 + 25);
                       sprite(v, "ImageresRebelote", "ImageReBeloteMask", x2 - x2 / 6 + 200, y2);
                       sprite(v, "FlecheBas", "FlechebasMask", cx - 70, cy + 250);
                       sprite(v, "FlecheDroite", "FlecheDroiteMask", cx + 300, cy);
                       sprite(v, "flecheHaut", "FlecheHautMask", cx - 70, cy - 190);
                       sprite(v, "Flechegauche", "flecheGaucheMask", cx - 380, cy);
                     }),
             dossier, "apercu_jeu.png") &&
       ok;

  // All 32 cards, framed as the game frames them, on the table.
  {
    // This is the same 1024 x 688 part of the table that `fenetre` shows, as it draws the table at
    // x = -178.
    QImage v = d.at("Tableres").copy(178, 0, 1024, 688);
    QPainter p(&v);
    p.drawImage(88, 12, planche(d));
    p.end();
    ok = sauve(v, dossier, "apercu_cartes.png") && ok;
  }

  // The sky tiled 3 x 2 with an about box and a trump dialog on it.
  {
    const QImage& ciel = d.at("ImageCiel");
    QImage v(ciel.width() * 3, ciel.height() * 2, QImage::Format_RGB32);
    QPainter p(&v);
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 3; ++i) p.drawImage(i * ciel.width(), j * ciel.height(), ciel);
    QImage logo;
    // The logo is encoded to JPEG at quality 92 and decoded again, so the sheet shows it after
    // that compression.
    logo.loadFromData(
        [&] {
          QByteArray b;
          QBuffer t(&b);
          t.open(QIODevice::WriteOnly);
          d.at("LogoKorval").save(&t, "jpeg", 92);
          return b;
        }(),
        "jpeg");
    p.drawImage(20 + 135, 20 + 25, logo);
    p.setPen(Qt::red);
    p.setFont(police(Police::Serif, 44));
    p.drawText(20 + 49, 20 + 125 + 44, "KORVAL Version 2.41");
    p.setPen(Qt::black);
    p.setFont(police(Police::SerifGras, 22));
    p.drawText(700, 60, "Second tour,  veuillez");
    p.drawText(725, 85, " choisir l'atout : ");
    const char* noms[] = {"Coeur", "Carreau", "Pique", "Trefle"};
    for (int s = 0; s < 4; ++s) {
      // Each suit is drawn at its own size, with a copy three times larger below it.
      p.drawImage(680 + 80 * s, 110, d.at(noms[s]));
      p.drawImage(QRect(680 + 80 * s, 170, d.at(noms[s]).width() * 3, d.at(noms[s]).height() * 3),
                  d.at(noms[s]));
    }
    p.drawImage(40, 300, d.at("Image_Logo_Internet"));
    p.drawImage(QRect(80, 300, 90, 90), d.at("Image_Logo_Internet"));
    p.drawImage(200, 300, d.at("korval"));
    p.drawImage(QRect(280, 300, 128, 128), d.at("korval"));
    p.end();
    ok = sauve(v, dossier, "apercu_ciel.png") && ok;
  }

  // The start page picture as the GIF holds it, and the offline page.
  {
    QImage intro;
    // The picture is passed through the GIF encoder and decoded, so the sheet shows what the GIF
    // file keeps of it.
    intro.loadFromData(gif(d.at("intro")), "gif");
    // Two 688-pixel pages stacked: the start page at the top, and the offline page with the splash
    // at its bottom and the message near its top.
    QImage v(1024, 688 * 2, QImage::Format_RGB32);
    v.fill(Qt::black);
    QPainter p(&v);
    p.drawImage((1024 - intro.width()) / 2, 20, intro);
    const QImage& s = d.at("splash");
    p.drawImage((1024 - s.width()) / 2, 688 * 2 - s.height(), s);
    p.setPen(Qt::red);
    p.setFont(police(Police::SansGras, 16));
    p.drawText(QRect(0, 688 + 10, 1024, 60), Qt::AlignHCenter,
               QString::fromUtf8("Connexion internet non détectée, l'aide et le score en ligne "
                                 "seront inaccessibles\nLe jeu est toutefois entièrement "
                                 "fonctionnel"));
    p.end();
    ok = sauve(v, dossier, "apercu_pages.png") && ok;
  }
  // True only when the folder was made and every sheet was saved.
  return ok;
}

}  // namespace korval::gen
