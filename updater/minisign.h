// Checking a downloaded file against a detached signature in minisign's format, with
// libsodium: Ed25519 over the file ("Ed") or over its BLAKE2b-512 hash ("ED"), plus the
// global signature over the file's signature and the trusted comment.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace korval::minisign {

class Erreur : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using IdCle = std::array<std::uint8_t, 8>;

struct ClePublique {
  IdCle id{};
  std::array<std::uint8_t, 32> cle{};
};

struct Signature {
  bool prehachee = false;  // "ED": the file's BLAKE2b-512 hash was signed
  IdCle id{};
  std::array<std::uint8_t, 64> signature{};
  std::string commentaireFiable;  // text after "trusted comment: "
  std::array<std::uint8_t, 64> signatureGlobale{};
};

// The base64 line of a minisign public key ("RWQ..."); blanks around it are ignored.
ClePublique lisClePublique(std::string_view base64);
// The text of a .minisig file (four lines).
Signature lisSignature(std::string_view texte);
// Checks `fichier` against `signature` made with `cle`; throws minisign::Erreur
// saying why when anything does not match.
void verifie(const std::filesystem::path& fichier, const Signature& signature,
             const ClePublique& cle);

// The key id as minisign prints it (16 hexadecimal digits).
std::string texteId(const IdCle& id);

}  // namespace korval::minisign
