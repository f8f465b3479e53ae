// Preview sheets for the eye: the pictures composed the way the game draws
// them (table, hand, trick, bubbles and arrows through their masks, the sky
// under the controls), written as PNG files.
#pragma once

#include <QImage>
#include <QString>
#include <map>
#include <string>

namespace korval::gen {

// Draws `sprite` at (x, y) of `ecran` as the game does: mask with AND, picture with OR.
void poseSprite(QImage& ecran, const QImage& sprite, const QImage& masque, int x, int y);

bool ecritApercus(const std::map<std::string, QImage>& dessins, const QString& dossier);

}  // namespace korval::gen
