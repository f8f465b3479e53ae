#include "jpeg.h"

#include <csetjmp>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

namespace korval {
namespace {

// Largest picture accepted; anything bigger is taken as damage rather than allocated.
constexpr unsigned long kPixelsMax = 16ul * 1024 * 1024;

struct Erreurs {
  jpeg_error_mgr mgr;
  std::jmp_buf retour;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void sortie(j_common_ptr info) {
  auto* e = reinterpret_cast<Erreurs*>(info->err);
  (*info->err->format_message)(info, e->message);
  std::longjmp(e->retour, 1);
}

// A warning about corrupt data (level -1) means a damaged file: stop there too.
void avertissement(j_common_ptr info, int niveau) {
  if (niveau < 0) sortie(info);
}

// Plain C-style body: no object with a destructor lives between setjmp and longjmp.
// Returns false with `message` filled on failure.
bool decode(const unsigned char* donnees, unsigned long taille, ImageRvb* image, char* message) {
  jpeg_decompress_struct info;
  Erreurs erreurs;
  info.err = jpeg_std_error(&erreurs.mgr);
  erreurs.mgr.error_exit = sortie;
  erreurs.mgr.emit_message = avertissement;
  erreurs.message[0] = '\0';
  if (setjmp(erreurs.retour)) {
    jpeg_destroy_decompress(&info);
    std::snprintf(message, JMSG_LENGTH_MAX, "%s", erreurs.message);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, donnees, taille);
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  if (info.output_components != 3 ||
      static_cast<unsigned long>(info.output_width) * info.output_height > kPixelsMax) {
    jpeg_destroy_decompress(&info);
    std::snprintf(message, JMSG_LENGTH_MAX, "image trop grande ou de format inattendu");
    return false;
  }
  // `image` was built by the caller, so resizing it here skips no destructor.
  image->largeur = static_cast<int>(info.output_width);
  image->hauteur = static_cast<int>(info.output_height);
  image->pixels.resize(static_cast<size_t>(info.output_width) * info.output_height * 3);
  while (info.output_scanline < info.output_height) {
    JSAMPROW ligne =
        image->pixels.data() + static_cast<size_t>(info.output_scanline) * info.output_width * 3;
    jpeg_read_scanlines(&info, &ligne, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

}  // namespace

ImageRvb decodeJpeg(std::string_view octets) {
  if (octets.empty()) throw ErreurJpeg("image JPEG vide");
  ImageRvb image;
  char message[JMSG_LENGTH_MAX] = "";
  if (!decode(reinterpret_cast<const unsigned char*>(octets.data()), octets.size(), &image,
              message)) {
    throw ErreurJpeg(std::string("image JPEG illisible : ") + message);
  }
  return image;
}

ImageRvb lisJpeg(const std::filesystem::path& fichier) {
  std::ifstream f(fichier, std::ios::binary);
  std::string octets;
  if (f) octets.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  if (!f && !f.eof()) throw ErreurJpeg(fichier.string() + " : lecture impossible");
  try {
    return decodeJpeg(octets);
  } catch (const ErreurJpeg& e) {
    throw ErreurJpeg(fichier.string() + " : " + e.what());
  }
}

}  // namespace korval
