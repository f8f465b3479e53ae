// Checking a downloaded file against a detached signature in minisign's format, with
// libsodium: Ed25519 over the file's BLAKE2b-512 hash ("ED"), which is computed piece by
// piece as the file arrives, plus the global signature over the file's signature and the
// trusted comment. The legacy form ("Ed", Ed25519 over the whole file) would need the
// whole file in memory: it is read but refused.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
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

// The BLAKE2b-512 hash of a file, as a prehashed signature signs it.
using Empreinte = std::array<std::uint8_t, 64>;

// Computes an Empreinte from the pieces of a file given in order.
class Hachage {
 public:
  Hachage();
  ~Hachage();
  Hachage(const Hachage&) = delete;
  Hachage& operator=(const Hachage&) = delete;
  void ajoute(std::string_view morceau);
  // The hash of all the pieces; call it once, after the last piece.
  Empreinte finale();

 private:
  struct Etat;
  std::unique_ptr<Etat> etat_;
};

// The base64 line of a minisign public key ("RWQ..."); blanks around it are ignored.
ClePublique lisClePublique(std::string_view base64);
// The text of a .minisig file (four lines).
Signature lisSignature(std::string_view texte);
// Checks a file whose hash is `empreinte` against `signature` made with `cle`; throws
// minisign::Erreur saying why when anything does not match.
void verifie(const Empreinte& empreinte, const Signature& signature, const ClePublique& cle);
// The same for the file `fichier`, read piece by piece.
void verifie(const std::filesystem::path& fichier, const Signature& signature,
             const ClePublique& cle);

// The text after "version:" in the tokens of a trusted comment that start so (tokens
// are separated by blanks or tabs), when there is one and it is not empty. The same
// token may come again; two tokens that name different versions (an empty one
// included) make the signature ambiguous: throws minisign::Erreur, which names both.
std::optional<std::string> versionSignee(std::string_view commentaireFiable);

// The key id as minisign prints it (16 hexadecimal digits).
std::string texteId(const IdCle& id);

}  // namespace korval::minisign
