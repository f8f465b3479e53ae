// Smooth gradient noise that tiles: the lattice wraps after a whole number of
// cells across each side, so a texture built from it repeats without a seam.
#pragma once

#include <cstdint>

namespace korval::gen {

// A fixed pseudo-random value in [0, 1) for a lattice point and a seed.
double hasard(std::int32_t x, std::int32_t y, std::uint32_t graine);

class Bruit {
 public:
  explicit Bruit(std::uint32_t graine) : graine_(graine) {}

  // Noise in [0, 1) at (u, v) in lattice units; the lattice repeats every
  // `periodeX` cells across and `periodeY` cells down.
  double valeur(double u, double v, int periodeX, int periodeY) const;

  // Sum of `octaves` layers, each twice as fine and `gain` times as strong as
  // the previous, over a w x h area that tiles; the coarsest layer has
  // `cellulesX` x `cellulesY` cells. Result in [0, 1).
  double fractal(double x, double y, int w, int h, int cellulesX, int cellulesY, int octaves,
                 double gain = 0.5) const;

 private:
  std::uint32_t graine_;
};

}  // namespace korval::gen
