// The ".minisig" file served beside the update: any bytes are a signature or a
// clear error, and a signature read is checked against a real update file and
// the real key of the corpus's signatures, so the whole check runs on it; the
// version token of its trusted comment is read too.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "adaptateurs.h"
#include "minisign.h"

namespace {

// The file and the key that the corpus's signatures were made for (minisign 0.11).
constexpr std::string_view kMiseAJour = "#!/bin/sh\necho \"installation de KORVAL 2.50 : $*\"\n";
constexpr std::string_view kCle = "RWTClXGqker8qCEKZqrSaCfMA7abD6VSUcgt2t/6xhJ1ZUIUz1nUS8x+";

std::filesystem::path fichierMiseAJour() {
  static const auto f = [] {
    const auto chemin = korval::fuzz::dossierPrive() / "korval-2-maj.bin";
    korval::fuzz::ecrisFichier(chemin, kMiseAJour);
    return chemin;
  }();
  return f;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fichierMiseAJour();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  static const auto cle = korval::minisign::lisClePublique(kCle);
  const std::string_view octets(reinterpret_cast<const char*>(donnees), taille);
  try {
    const auto signature = korval::minisign::lisSignature(octets);
    // The version the publisher signed: a whole blank-free token of the trusted
    // comment, right after "version:".
    const std::string_view commentaire = signature.commentaireFiable;
    if (const auto version = korval::minisign::versionSignee(commentaire)) {
      korval::fuzz::exige(!version->empty() && version->find_first_of(" \t") == std::string::npos,
                          "a signed version is empty or holds a blank");
      const std::string jeton = "version:" + *version;
      const size_t ou = commentaire.find(jeton);
      korval::fuzz::exige(ou != std::string_view::npos, "a signed version is not in the comment");
    }
    korval::minisign::verifie(fichierMiseAJour(), signature, cle);
  } catch (const korval::minisign::Erreur&) {
  }
  return 0;
}
