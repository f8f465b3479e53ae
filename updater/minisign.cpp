/*
 * Parses minisign public keys and .minisig files with libsodium and checks a BLAKE2b-512 hash
 * against them. Base64 text is decoded into fixed byte layouts: algorithm bytes, an 8-byte key id,
 * then the key or signature. Hachage wraps a streaming generichash state; both verifie overloads
 * first check the key id and the prehashed form, then verify the Ed25519 signature over the
 * 64-byte hash and the global signature over that signature followed by the trusted comment.
 * versionSignee picks the version token out of the trusted comment.
 */
#include "minisign.h"

#include <sodium.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

#include "lisible.h"

namespace korval::minisign {
namespace {

constexpr std::string_view kCommentaireLibre = "untrusted comment: ";
constexpr std::string_view kCommentaireFiable = "trusted comment: ";

void initialise() {
  // sodium_init may be called again and again: it returns 0 the first time, 1 after that and -1 on
  // failure, so each entry point calls it.
  if (sodium_init() < 0) throw Erreur("libsodium ne peut pas être initialisée");
}

std::string_view sansBlancs(std::string_view s) {
  // Only space, tab, CR and LF are stripped, and only at the two ends; blanks inside the text stay
  // and make decoding fail.
  const auto blanc = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blanc(s.front())) s.remove_prefix(1);
  while (!s.empty() && blanc(s.back())) s.remove_suffix(1);
  return s;
}

// Decodes strict base64 (standard alphabet, padded) of exactly `taille` bytes.
bool decode64(std::string_view texte, std::uint8_t* sortie, size_t taille) {
  size_t lus = 0;
  const char* fin = nullptr;
  // No characters are ignored; the end pointer must reach the end of the text, so trailing
  // characters fail, and lus must equal taille, so short input fails while longer input overflows
  // the buffer and makes the call fail.
  return sodium_base642bin(sortie, taille, texte.data(), texte.size(), nullptr, &lus, &fin,
                           sodium_base64_VARIANT_ORIGINAL) == 0 &&
         lus == taille && fin == texte.data() + texte.size();
}

// Splits into lines, accepting LF or CRLF endings.
std::vector<std::string_view> lignes(std::string_view texte) {
  std::vector<std::string_view> r;
  while (!texte.empty()) {
    // With no newline, find gives npos, substr takes the rest, and the loop ends; a final "\n"
    // adds no empty line, but "a\n\nb" gives an empty middle line.
    size_t fin = texte.find('\n');
    std::string_view l = texte.substr(0, fin);
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    r.push_back(l);
    texte = fin == std::string_view::npos ? std::string_view() : texte.substr(fin + 1);
  }
  return r;
}

}  // namespace

// Keeping libsodium's state type here leaves sodium.h out of the header; the defaulted destructor
// is defined where Etat is complete.
struct Hachage::Etat {
  crypto_generichash_state etat;
};

Hachage::Hachage() : etat_(std::make_unique<Etat>()) {
  initialise();
  // No key, and an output of crypto_generichash_BYTES_MAX (64) bytes, the size of Empreinte.
  crypto_generichash_init(&etat_->etat, nullptr, 0, crypto_generichash_BYTES_MAX);
}

Hachage::~Hachage() = default;

void Hachage::ajoute(std::string_view morceau) {
  crypto_generichash_update(&etat_->etat, reinterpret_cast<const unsigned char*>(morceau.data()),
                            morceau.size());
}

Empreinte Hachage::finale() {
  Empreinte e{};
  crypto_generichash_final(&etat_->etat, e.data(), e.size());
  return e;
}

std::string texteId(const IdCle& id) {
  // minisign shows the id as a little-endian 64-bit number.
  std::string r;
  char h[3];
  // Bytes are printed from index 7 down to 0: an id of 01 02 03 04 05 06 07 08 prints as
  // "0807060504030201".
  for (int i = 7; i >= 0; --i) {
    std::snprintf(h, sizeof h, "%02X", id[static_cast<size_t>(i)]);
    r += h;
  }
  return r;
}

ClePublique lisClePublique(std::string_view base64) {
  initialise();
  // 42 bytes: 2 algorithm bytes, then the 8-byte id at offset 2 and the 32-byte key at offset 10.
  std::uint8_t octets[42];
  if (!decode64(sansBlancs(base64), octets, sizeof octets)) {
    throw Erreur("clé publique illisible (base64 de 42 octets attendu)");
  }
  if (octets[0] != 'E' || octets[1] != 'd') {
    throw Erreur("clé publique d'un algorithme inconnu (Ed25519 attendu)");
  }
  ClePublique c;
  std::memcpy(c.id.data(), octets + 2, 8);
  std::memcpy(c.cle.data(), octets + 10, 32);
  return c;
}

Signature lisSignature(std::string_view texte) {
  initialise();
  const auto l = lignes(texte);
  if (l.size() < 4 || l[0].substr(0, kCommentaireLibre.size()) != kCommentaireLibre ||
      l[2].substr(0, kCommentaireFiable.size()) != kCommentaireFiable) {
    throw Erreur("fichier de signature mal formé");
  }
  Signature s;
  // 74 bytes: 2 algorithm bytes, the 8-byte id at offset 2, the 64-byte signature at offset 10.
  std::uint8_t octets[74];
  if (!decode64(sansBlancs(l[1]), octets, sizeof octets)) {
    throw Erreur("signature illisible (base64 de 74 octets attendu)");
  }
  // "Ed" is still parsed, marked not prehashed, and refused later in verifieForme with a message
  // saying how to sign instead.
  if (octets[0] == 'E' && octets[1] == 'd') {
    s.prehachee = false;
  } else if (octets[0] == 'E' && octets[1] == 'D') {
    s.prehachee = true;
  } else {
    throw Erreur("signature d'un algorithme inconnu");
  }
  std::memcpy(s.id.data(), octets + 2, 8);
  std::memcpy(s.signature.data(), octets + 10, 64);
  // Kept untrimmed, because the global signature is checked over exactly these bytes.
  s.commentaireFiable = std::string(l[2].substr(kCommentaireFiable.size()));
  if (!decode64(sansBlancs(l[3]), s.signatureGlobale.data(), s.signatureGlobale.size())) {
    throw Erreur("signature globale illisible (base64 de 64 octets attendu)");
  }
  return s;
}

namespace {

// What does not depend on the file: the key, and the form of the signature.
void verifieForme(const Signature& signature, const ClePublique& cle) {
  initialise();
  // The id is compared first so that a signature made with another key fails with both ids named,
  // not with a bare invalid signature.
  if (signature.id != cle.id) {
    throw Erreur("signature faite avec une autre clé (" + texteId(signature.id) + ") que la clé " +
                 texteId(cle.id) + " de l'éditeur");
  }
  if (!signature.prehachee) {
    throw Erreur(
        "signature à l'ancien format de minisign (Ed), qui n'est pas acceptée : l'éditeur doit "
        "signer sans l'option -l");
  }
}

}  // namespace

void verifie(const Empreinte& empreinte, const Signature& signature, const ClePublique& cle) {
  verifieForme(signature, cle);
  // The message signed is the 64-byte hash itself, not the file's bytes.
  if (crypto_sign_verify_detached(signature.signature.data(), empreinte.data(), empreinte.size(),
                                  cle.cle.data()) != 0) {
    throw Erreur("signature invalide : le fichier est endommagé ou ne vient pas de l'éditeur");
  }
  // The global message is the 64 signature bytes followed by the trusted comment, so editing the
  // comment, its version token included, fails here even when the file's signature holds.
  std::vector<unsigned char> global(signature.signature.begin(), signature.signature.end());
  global.insert(global.end(), signature.commentaireFiable.begin(),
                signature.commentaireFiable.end());
  if (crypto_sign_verify_detached(signature.signatureGlobale.data(), global.data(), global.size(),
                                  cle.cle.data()) != 0) {
    throw Erreur("signature globale invalide : le commentaire de confiance a été modifié");
  }
}

void verifie(const std::filesystem::path& fichier, const Signature& signature,
             const ClePublique& cle) {
  // The form is checked before the file is opened, so a wrong key or the legacy form fails without
  // reading anything.
  verifieForme(signature, cle);
  std::ifstream f(fichier, std::ios::binary);
  if (!f) throw Erreur("lecture impossible de " + fichier.string());
  Hachage h;
  std::vector<char> tampon(1 << 16);
  while (f) {
    f.read(tampon.data(), static_cast<std::streamsize>(tampon.size()));
    // The last read sets eof and fail, but gcount still gives the bytes it got, so the final short
    // block is hashed before the loop ends.
    h.ajoute(std::string_view(tampon.data(), static_cast<size_t>(f.gcount())));
  }
  // bad separates a read error from the normal end of file, which only sets eof and fail.
  if (f.bad()) throw Erreur("lecture impossible de " + fichier.string());
  verifie(h.finale(), signature, cle);
}

std::optional<std::string> versionSignee(std::string_view commentaire) {
  constexpr std::string_view kJeton = "version:";
  std::optional<std::string_view> version;
  while (!commentaire.empty()) {
    // Only space and tab separate tokens; two blanks in a row give an empty token, which never
    // matches.
    const size_t fin = commentaire.find_first_of(" \t");
    const std::string_view jeton = commentaire.substr(0, fin);
    if (jeton.substr(0, kJeton.size()) == kJeton) {
      const std::string_view valeur = jeton.substr(kJeton.size());
      // "version:1.2 version:1.2" gives "1.2"; "version:1.2 version:1.3" throws, and so does
      // "version: version:1.2", since an empty value differs from "1.2".
      if (version && *version != valeur) {
        throw Erreur("la signature nomme deux versions, « " + lisible(*version) + " » et « " +
                     lisible(valeur) + " » : elle est ambiguë");
      }
      version = valeur;
    }
    commentaire = fin == std::string_view::npos ? std::string_view() : commentaire.substr(fin + 1);
  }
  if (!version || version->empty()) return std::nullopt;
  return std::string(*version);
}

}  // namespace korval::minisign
