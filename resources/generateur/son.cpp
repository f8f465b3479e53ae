#include "son.h"

#include <algorithm>
#include <cmath>

#include "bruit.h"

namespace korval::gen {

std::vector<std::int16_t> claquementCarte(int frequence) {
  const double duree = 0.070;
  const int n = static_cast<int>(duree * frequence);
  std::vector<double> s(n, 0.0);
  // Noise passed through a two-pole band filter around 2.8 kHz: the snap of
  // the card's edge; a second, softer burst as it settles on the cloth.
  const double f0 = 2800, q = 1.4;
  const double w0 = 2 * M_PI * f0 / frequence, alpha = std::sin(w0) / (2 * q);
  const double b0 = alpha, b2 = -alpha, a0 = 1 + alpha, a1 = -2 * std::cos(w0), a2 = 1 - alpha;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / frequence;
    const double attaque = std::min(1.0, t / 0.0006);
    double enveloppe = attaque * std::exp(-t / 0.0065);
    const double t2 = t - 0.018;
    if (t2 > 0) enveloppe += 0.35 * std::min(1.0, t2 / 0.001) * std::exp(-t2 / 0.009);
    const double x = (hasard(i, 0, 31) * 2 - 1) * enveloppe;
    const double y = (b0 * x + b2 * x2 - a1 * y1 - a2 * y2) / a0;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    // The thump of the table: a low tone that dies fast.
    const double corps = 0.5 * attaque * std::exp(-t / 0.012) * std::sin(2 * M_PI * 170 * t);
    s[i] = y * 2.2 + corps + 0.25 * x;
  }
  // Normalised to 70 % of full scale, with the last 5 ms faded to silence.
  double crete = 0;
  for (double v : s) crete = std::max(crete, std::abs(v));
  const int fondu = frequence / 200;
  std::vector<std::int16_t> sortie(n);
  for (int i = 0; i < n; ++i) {
    double v = s[i] / crete * 0.7;
    if (i >= n - fondu) v *= static_cast<double>(n - 1 - i) / fondu;
    sortie[i] = static_cast<std::int16_t>(std::lround(v * 32767));
  }
  return sortie;
}

QByteArray wav(const std::vector<std::int16_t>& echantillons, int frequence) {
  QByteArray s;
  auto mot32 = [&s](std::uint32_t v) {
    for (int k = 0; k < 4; ++k) s.append(static_cast<char>((v >> (8 * k)) & 0xFF));
  };
  auto mot16 = [&s](std::uint16_t v) {
    s.append(static_cast<char>(v & 0xFF));
    s.append(static_cast<char>(v >> 8));
  };
  const std::uint32_t donnees = static_cast<std::uint32_t>(echantillons.size() * 2);
  s.append("RIFF");
  mot32(36 + donnees);
  s.append("WAVE");
  s.append("fmt ");
  mot32(16);
  mot16(1);  // PCM
  mot16(1);  // mono
  mot32(static_cast<std::uint32_t>(frequence));
  mot32(static_cast<std::uint32_t>(frequence) * 2);  // bytes a second
  mot16(2);                                          // bytes a frame
  mot16(16);                                         // bits a sample
  s.append("data");
  mot32(donnees);
  for (std::int16_t e : echantillons) mot16(static_cast<std::uint16_t>(e));
  return s;
}

}  // namespace korval::gen
