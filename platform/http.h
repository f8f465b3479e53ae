// The HTTP client on libcurl: one GET of a bounded part of a body, and the download of
// one address to one file with progress and a size limit. Up to 10 redirects are
// followed for each request, no more; only http and https are spoken. A status outside 200..299 is
// a failure, as is anything the transfer reports. Every request gives up when it cannot connect in
// time or when the server sends less than one byte per second for too long, and another thread can
// stop it at once.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>

namespace korval {
class FichierTemporaire;
}

namespace korval::http {

class Erreur : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// How long a request waits: to connect (the name lookup included), while the server
// sends less than one byte per second, and in all for a bounded read (`lis`), which a
// server trickling a byte now and then would otherwise hold for hours.
struct Delais {
  std::chrono::milliseconds connexion{10'000};
  std::chrono::seconds lenteur{20};
  std::chrono::seconds lecture{60};
};

// Stops transfers from any thread. Once stopped it stays so: the transfer under way
// ends at once and every later one fails before it starts. One transfer at a time.
class Annulation {
 public:
  void annule();
  bool annulee() const;

 private:
  friend class Execution;
  mutable std::mutex verrou_;
  bool annulee_ = false;
  void* multi_ = nullptr;  // the transfer under way, woken by annule()
};

// What every request carries.
struct Requete {
  std::string agent;  // the User-Agent header
  Delais delais{};
  Annulation* annulation = nullptr;  // none: nothing can stop it
};

// Bytes received so far, expected total (0 while unknown).
using Progression = std::function<void(std::int64_t recu, std::int64_t total)>;
// Each piece of a body as it arrives, in order.
using Reception = std::function<void(std::string_view morceau)>;

// The first `maximum` bytes of the body of `url` (the whole body when it is shorter);
// the rest is never read. Throws http::Erreur whose message names the address.
std::string lis(const std::string& url, const Requete& requete, std::size_t maximum);

// Saves the body of `url` to `fichier`, replacing an existing file only once the
// whole transfer has succeeded; a failed transfer leaves no part behind. A body of
// more than `maximum` bytes fails: at once when the server announces its length, else
// as soon as the bytes pass it. Throws http::Erreur whose message names the address.
void telecharge(const std::string& url, const std::filesystem::path& fichier,
                const Requete& requete, std::int64_t maximum, const Progression& progression,
                const Reception& reception = {});

// The same, but the whole body is left in a temporary file beside `fichier`, returned
// not yet in place: the caller checks it and then gives it its name (metsEnPlace), or
// drops it, which removes it. Should the program be killed meanwhile, the file keeps
// its temporary name (FichierTemporaire::supprimeAbandonnes removes it later).
std::unique_ptr<FichierTemporaire> telechargeProvisoire(
    const std::string& url, const std::filesystem::path& fichier, const Requete& requete,
    std::int64_t maximum, const Progression& progression, const Reception& reception = {});

}  // namespace korval::http
