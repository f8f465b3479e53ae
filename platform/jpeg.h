// JPEG decoding on libjpeg, with its errors turned into an exception: a damaged or
// truncated file is a clear failure, never a crash (libjpeg's long jumps stay inside
// the one C-style function that set them up).
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace korval {

class ErreurJpeg : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A decoded picture: rows top to bottom, 3 bytes (red, green, blue) per pixel.
struct ImageRvb {
  int largeur = 0, hauteur = 0;
  std::vector<std::uint8_t> pixels;
};

// Decodes JPEG bytes; throws ErreurJpeg with libjpeg's reason on any damage,
// warnings about corrupt data included.
ImageRvb decodeJpeg(std::string_view octets);
// Reads and decodes a file; the message of a failure names the file.
ImageRvb lisJpeg(const std::filesystem::path& fichier);

}  // namespace korval
