/*
 * Gives tileable noise. `hasard` mixes a lattice point and a seed into a value in [0, 1).
 * `Bruit::valeur` turns that value into a slope angle at each corner of the cell holding (u, v),
 * wrapping corner indices by the periods so that opposite edges match. `fractal` averages
 * `octaves` such layers, each with its own seed and with doubled periods.
 */
#include "bruit.h"

#include <algorithm>
#include <cmath>

namespace korval::gen {

double hasard(std::int32_t x, std::int32_t y, std::uint32_t graine) {
  std::uint32_t h = graine * 0x9E3779B1u;
  h ^= static_cast<std::uint32_t>(x) * 0x85EBCA77u;
  h = (h << 13) | (h >> 19);
  h ^= static_cast<std::uint32_t>(y) * 0xC2B2AE3Du;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  // The top 24 bits divided by 2^24 give a value in [0, 1).
  return (h >> 8) / 16777216.0;
}

namespace {

// The curve 6t^5 - 15t^4 + 10t^3 runs from 0 to 1, with zero slope and curvature at both ends, so
// cells join without creases.
double adoucit(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }

// The result is in [0, n) even for negative `a`, e.g. modulo(-1, 4) = 3.
int modulo(int a, int n) { return ((a % n) + n) % n; }

}  // namespace

double Bruit::valeur(double u, double v, int periodeX, int periodeY) const {
  // Gradient noise: a random unit slope at each lattice point, blended smoothly.
  const double fu = std::floor(u), fv = std::floor(v);
  const int x0 = modulo(static_cast<int>(fu), periodeX),
            y0 = modulo(static_cast<int>(fv), periodeY);
  // With a period of 4, x0 = 3 gives x1 = 0, so the last cell blends back into the first.
  const int x1 = (x0 + 1) % periodeX, y1 = (y0 + 1) % periodeY;
  const double tx = u - fu, ty = v - fv;
  auto pente = [this](int x, int y, double dx, double dy) {
    const double a = hasard(x, y, graine_) * 2 * M_PI;
    return std::cos(a) * dx + std::sin(a) * dy;
  };
  const double a = pente(x0, y0, tx, ty), b = pente(x1, y0, tx - 1, ty);
  const double c = pente(x0, y1, tx, ty - 1), d = pente(x1, y1, tx - 1, ty - 1);
  const double sx = adoucit(tx), sy = adoucit(ty);
  const double haut = a + (b - a) * sx, bas = c + (d - c) * sx;
  // The blend is scaled by 0.75 about 0.5 and clamped just below 1, so the result stays in [0, 1).
  return std::clamp(0.5 + 0.75 * (haut + (bas - haut) * sy), 0.0, 0.999999);
}

double Bruit::fractal(double x, double y, int w, int h, int cellulesX, int cellulesY, int octaves,
                      double gain) const {
  double somme = 0, poids = 1, total = 0;
  int cx = cellulesX, cy = cellulesY;
  for (int o = 0; o < octaves; ++o) {
    // Each layer has its own lattice, offset so that the layers do not line up.
    const Bruit couche(graine_ + 7919u * static_cast<std::uint32_t>(o));
    // x * cx / w maps the area onto cx cells, so x = w lands on cell cx, which wraps to 0 and
    // matches x = 0.
    somme += poids * couche.valeur(x * cx / w + 0.37 * o, y * cy / h + 0.61 * o, cx, cy);
    total += poids;
    poids *= gain;
    cx *= 2;
    cy *= 2;
  }
  return somme / total;
}

}  // namespace korval::gen
