// The game's title pictures: the name "KORVAL" in gold, a fan of cards, and
// the pictures built from them (title picture of the table window, start
// page, offline page background, about-box logo).
#pragma once

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <vector>

class QPainter;

namespace korval::gen {

// "KORVAL" in gold letters `hauteur` pixels tall, centred on `centre`, made
// narrower when it would be wider than `largeurMax` (0: no limit).
void dessineNom(QPainter& p, QPointF centre, double hauteur, double largeurMax = 0);

// Cards fanned out around a point below them, each turned `ecart` degrees
// from the next, drawn `echelle` times their size, with their shadows.
void dessineEventail(QPainter& p, QPointF pivot, double echelle, const std::vector<int>& cartes,
                     double ecart);

// The title picture of the table window, 1380 x 854; what counts lies in the
// top-left 1024 x 688, the part that a window shows.
QImage dessineTitre(int largeur = 1380, int hauteur = 854);

// The start page picture, shown centred on black.
QImage dessineIntro(int largeur, int hauteur);

// The background of the offline page, shown at the bottom centre of a black page.
QImage dessineSplash(int largeur, int hauteur);

// The about box's logo.
QImage dessineLogo(int largeur, int hauteur);

}  // namespace korval::gen
