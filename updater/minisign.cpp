#include "minisign.h"

#include <sodium.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace korval::minisign {
namespace {

constexpr std::string_view kCommentaireLibre = "untrusted comment: ";
constexpr std::string_view kCommentaireFiable = "trusted comment: ";

void initialise() {
  if (sodium_init() < 0) throw Erreur("libsodium ne peut pas être initialisée");
}

std::string_view sansBlancs(std::string_view s) {
  const auto blanc = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blanc(s.front())) s.remove_prefix(1);
  while (!s.empty() && blanc(s.back())) s.remove_suffix(1);
  return s;
}

// Decodes strict base64 (standard alphabet, padded) of exactly `taille` bytes.
bool decode64(std::string_view texte, std::uint8_t* sortie, size_t taille) {
  size_t lus = 0;
  const char* fin = nullptr;
  return sodium_base642bin(sortie, taille, texte.data(), texte.size(), nullptr, &lus, &fin,
                           sodium_base64_VARIANT_ORIGINAL) == 0 &&
         lus == taille && fin == texte.data() + texte.size();
}

// Splits into lines, accepting LF or CRLF endings.
std::vector<std::string_view> lignes(std::string_view texte) {
  std::vector<std::string_view> r;
  while (!texte.empty()) {
    size_t fin = texte.find('\n');
    std::string_view l = texte.substr(0, fin);
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    r.push_back(l);
    texte = fin == std::string_view::npos ? std::string_view() : texte.substr(fin + 1);
  }
  return r;
}

}  // namespace

std::string texteId(const IdCle& id) {
  // minisign shows the id as a little-endian 64-bit number.
  std::string r;
  char h[3];
  for (int i = 7; i >= 0; --i) {
    std::snprintf(h, sizeof h, "%02X", id[static_cast<size_t>(i)]);
    r += h;
  }
  return r;
}

ClePublique lisClePublique(std::string_view base64) {
  initialise();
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
  std::uint8_t octets[74];
  if (!decode64(sansBlancs(l[1]), octets, sizeof octets)) {
    throw Erreur("signature illisible (base64 de 74 octets attendu)");
  }
  if (octets[0] == 'E' && octets[1] == 'd') {
    s.prehachee = false;
  } else if (octets[0] == 'E' && octets[1] == 'D') {
    s.prehachee = true;
  } else {
    throw Erreur("signature d'un algorithme inconnu");
  }
  std::memcpy(s.id.data(), octets + 2, 8);
  std::memcpy(s.signature.data(), octets + 10, 64);
  s.commentaireFiable = std::string(l[2].substr(kCommentaireFiable.size()));
  if (!decode64(sansBlancs(l[3]), s.signatureGlobale.data(), s.signatureGlobale.size())) {
    throw Erreur("signature globale illisible (base64 de 64 octets attendu)");
  }
  return s;
}

void verifie(const std::filesystem::path& fichier, const Signature& signature,
             const ClePublique& cle) {
  initialise();
  if (signature.id != cle.id) {
    throw Erreur("signature faite avec une autre clé (" + texteId(signature.id) + ") que la clé " +
                 texteId(cle.id) + " de l'éditeur");
  }
  std::ifstream f(fichier, std::ios::binary);
  if (!f) throw Erreur("lecture impossible de " + fichier.string());

  std::vector<unsigned char> message;
  if (signature.prehachee) {
    crypto_generichash_state etat;
    crypto_generichash_init(&etat, nullptr, 0, crypto_generichash_BYTES_MAX);
    std::vector<char> tampon(1 << 16);
    while (f) {
      f.read(tampon.data(), static_cast<std::streamsize>(tampon.size()));
      crypto_generichash_update(&etat, reinterpret_cast<const unsigned char*>(tampon.data()),
                                static_cast<unsigned long long>(f.gcount()));
    }
    message.resize(crypto_generichash_BYTES_MAX);
    crypto_generichash_final(&etat, message.data(), message.size());
  } else {
    message.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }
  if (f.bad()) throw Erreur("lecture impossible de " + fichier.string());

  if (crypto_sign_verify_detached(signature.signature.data(), message.data(), message.size(),
                                  cle.cle.data()) != 0) {
    throw Erreur("signature invalide : le fichier " + fichier.string() +
                 " est endommagé ou ne vient pas de l'éditeur");
  }
  std::vector<unsigned char> global(signature.signature.begin(), signature.signature.end());
  global.insert(global.end(), signature.commentaireFiable.begin(),
                signature.commentaireFiable.end());
  if (crypto_sign_verify_detached(signature.signatureGlobale.data(), global.data(), global.size(),
                                  cle.cle.data()) != 0) {
    throw Erreur("signature globale invalide : le commentaire de confiance a été modifié");
  }
}

}  // namespace korval::minisign
