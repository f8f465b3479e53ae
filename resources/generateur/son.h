// The card sound: a short snap of a card laid on the table, synthesised,
// and the PCM wave file that holds it.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <vector>

namespace korval::gen {

// 16-bit mono samples at `frequence` Hz: a crisp slap with a little body.
std::vector<std::int16_t> claquementCarte(int frequence = 44100);

// A RIFF/WAVE file, 16-bit PCM, one channel.
QByteArray wav(const std::vector<std::int16_t>& echantillons, int frequence);

}  // namespace korval::gen
