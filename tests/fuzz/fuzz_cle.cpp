// The publisher's minisign public key, as line 24 of "Lang.qrv" gives it: any
// bytes are a key (Ed25519, its 8-byte id and 32-byte key) or a clear error.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "adaptateurs.h"
#include "minisign.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  const std::string_view octets(reinterpret_cast<const char*>(donnees), taille);
  try {
    const auto cle = korval::minisign::lisClePublique(octets);
    korval::fuzz::exige(korval::minisign::texteId(cle.id).size() == 16,
                        "a key id is not 16 hexadecimal digits");
  } catch (const korval::minisign::Erreur&) {
  }
  return 0;
}
