// The JPEG decoder (the updater's "Splash532x149.jpg" and every JPEG picture
// the programs load): any bytes are a picture of at most 16 million pixels
// with 3 bytes a pixel, or a clear error.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "adaptateurs.h"
#include "jpeg.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  const std::string_view octets(reinterpret_cast<const char*>(donnees), taille);
  try {
    const korval::ImageRvb image = korval::decodeJpeg(octets);
    const auto pixels = static_cast<std::size_t>(image.largeur) * image.hauteur;
    korval::fuzz::exige(image.largeur > 0 && image.hauteur > 0 && pixels <= (16u << 20),
                        "a picture of an unexpected size");
    korval::fuzz::exige(image.pixels.size() == pixels * 3, "pixels missing from a picture");
  } catch (const korval::ErreurJpeg&) {
  }
  return 0;
}
