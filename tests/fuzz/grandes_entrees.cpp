// Writes the large inputs that the fuzz runs start from, beside the small
// seeds of corpus/: megabytes of settings, lines and text, so that the slow
// paths of each reader show (a run fails on an input over its target's time
// limit in scripts/fuzz). Usage: grandes_entrees <folder>; one subfolder per target.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

namespace fs = std::filesystem;

namespace {

void ecris(const fs::path& f, const std::string& octets) {
  fs::create_directories(f.parent_path());
  std::ofstream(f, std::ios::binary)
      .write(octets.data(), static_cast<std::streamsize>(octets.size()));
}

std::string repete(const std::string& motif, size_t fois) {
  std::string r;
  r.reserve(motif.size() * fois);
  for (size_t i = 0; i < fois; ++i) r += motif;
  return r;
}

// A smooth picture of `largeur` × `hauteur` pixels, baseline or progressive.
std::string jpeg(int largeur, int hauteur, bool progressif) {
  jpeg_compress_struct info;
  jpeg_error_mgr erreurs;
  info.err = jpeg_std_error(&erreurs);
  jpeg_create_compress(&info);
  unsigned char* sortie = nullptr;
  unsigned long taille = 0;
  jpeg_mem_dest(&info, &sortie, &taille);
  info.image_width = static_cast<JDIMENSION>(largeur);
  info.image_height = static_cast<JDIMENSION>(hauteur);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 30, TRUE);
  if (progressif) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  std::vector<unsigned char> ligne(static_cast<size_t>(largeur) * 3);
  while (info.next_scanline < info.image_height) {
    const unsigned y = info.next_scanline;
    for (int x = 0; x < largeur; ++x) {
      ligne[3 * x] = static_cast<unsigned char>(x / 16);
      ligne[3 * x + 1] = static_cast<unsigned char>(y / 16);
      ligne[3 * x + 2] = static_cast<unsigned char>((x + y) / 32);
    }
    JSAMPROW p = ligne.data();
    jpeg_write_scanlines(&info, &p, 1);
  }
  jpeg_finish_compress(&info);
  std::string r(reinterpret_cast<char*>(sortie), taille);
  jpeg_destroy_compress(&info);
  std::free(sortie);
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  const fs::path d = argv[1];
  constexpr size_t kMo = 1 << 20;

  // Settings: many names (forty thousand short lines), long values, many
  // sections, one long escaped value, and a byte-order mark before the first section.
  // A reader that looks names or sections up one by one takes minutes on these
  // counts, a linear one under a second: far apart on either side of the limit.
  {
    constexpr int kNoms = 40000, kLongues = 400, kSections = 20000;
    std::string noms = "\xEF\xBB\xBF[Options]\n";
    for (int i = 0; i < kNoms; ++i) noms += "nom" + std::to_string(i) + "=" + repete("n", 8) + "\n";
    ecris(d / "registre" / "noms.ini", noms);
    std::string valeurs = "[Options]\n";
    for (int i = 0; i < kLongues; ++i)
      valeurs += "valeur" + std::to_string(i) + "=" + repete("v", 1500) + "\n";
    ecris(d / "registre" / "valeurs.ini", valeurs);
    std::string sections;
    for (int i = 0; i < kSections; ++i) sections += "[Section " + std::to_string(i) + "]\nV=2.41\n";
    ecris(d / "registre" / "sections.ini", sections);
    ecris(d / "registre" / "longue.ini",
          "[Score]\nrang_0=" + repete("a\\n\\\\b=", kMo / 12) + "\n");
  }
  // Lang.qrv: many lines, one long line without comment, carriage returns only.
  {
    std::string lignes;
    for (int i = 0; lignes.size() < 2 * kMo; ++i)
      lignes += "valeur " + std::to_string(i) + " // commentaire\n";
    ecris(d / "lang" / "lignes.qrv", lignes);
    ecris(d / "lang" / "longue.qrv", "\xEF\xBB\xBF" + repete("x/", kMo) + "\n");
    ecris(d / "lang" / "retours.qrv", repete("texte//c\r", kMo / 6));
  }
  // Version texts: a long number, blanks around a version.
  {
    ecris(d / "version" / "chiffres.txt", "2." + repete("4", 2 * kMo));
    ecris(d / "version" / "blancs.txt", repete(" ", kMo) + "2.41" + repete("\t", kMo));
  }
  // Minisign: a key among blanks, a signature with a long trusted comment.
  {
    const std::string cle = "RWTClXGqker8qCEKZqrSaCfMA7abD6VSUcgt2t/6xhJ1ZUIUz1nUS8x+";
    ecris(d / "cle" / "blancs.pub", repete(" ", kMo) + cle + repete("\n", kMo));
    ecris(d / "cle" / "base64.pub", repete("RWTC", kMo / 2));
    ecris(d / "signature" / "commentaire.minisig",
          "untrusted comment: " + repete("u", kMo) +
              "\nRUTClXGqker8qPZeKRHQ4a3E99K9dtfRFrWvPem7i6kvApdygK6VJ5KbbuAI1X3gPzTZFBLYVs1Q2Ok/"
              "61OPamuKLJvzuUfnhQ8=\ntrusted comment: " +
              repete("t", 2 * kMo) + "\n" + repete("A", 86) + "==\n");
    ecris(d / "signature" / "lignes.minisig", repete("untrusted comment: \n", kMo / 16));
  }
  // JPEG: pictures at the size limit (16 Mi pixels) and just over it.
  {
    ecris(d / "jpeg" / "limite.jpg", jpeg(4096, 4096, false));
    ecris(d / "jpeg" / "limite-progressive.jpg", jpeg(4096, 4096, true));
    ecris(d / "jpeg" / "trop-grande.jpg", jpeg(4097, 4096, false));
  }
  return 0;
}
