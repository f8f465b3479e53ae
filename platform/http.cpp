#include "http.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>

#include "fichiertemporaire.h"

namespace korval::http {
namespace {

struct Transfert {
  std::string statut;  // last status line received, e.g. "HTTP/1.1 404 Not Found"
  std::function<bool(const char*, size_t)> recois;  // false aborts the transfer
  const Progression* progression = nullptr;
  std::int64_t dernierRecu = -1, dernierTotal = -1;
};

size_t entete(char* donnees, size_t, size_t n, void* p) {
  std::string ligne(donnees, n);
  if (ligne.rfind("HTTP/", 0) == 0) {
    while (!ligne.empty() && (ligne.back() == '\r' || ligne.back() == '\n')) ligne.pop_back();
    static_cast<Transfert*>(p)->statut = ligne;
  }
  return n;
}

size_t corps(char* donnees, size_t, size_t n, void* p) {
  return static_cast<Transfert*>(p)->recois(donnees, n) ? n : 0;
}

int progres(void* p, curl_off_t total, curl_off_t recu, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfert*>(p);
  if (recu != t->dernierRecu || total != t->dernierTotal) {
    t->dernierRecu = recu;
    t->dernierTotal = total;
    (*t->progression)(recu, total);
  }
  return 0;
}

// Runs one transfer; throws with `quoi` + the address + the reason on failure.
void execute(const std::string& url, const std::string& agent, Transfert& t,
             const std::string& quoi) {
  static std::once_flag init;
  std::call_once(init, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) throw Erreur(quoi + url + " : libcurl indisponible");
  char detail[CURL_ERROR_SIZE] = "";
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_USERAGENT, agent.c_str());
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, detail);
  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, entete);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, &t);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, corps);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
  if (t.progression) {
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, progres);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);
  }

  const CURLcode rc = curl_easy_perform(c);
  long code = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &code);
  if (rc == CURLE_HTTP_RETURNED_ERROR || (rc == CURLE_OK && (code < 200 || code > 299))) {
    throw Erreur(quoi + url + " : " +
                 (t.statut.empty() ? "statut HTTP " + std::to_string(code) : t.statut));
  }
  if (rc != CURLE_OK) {
    throw Erreur(quoi + url + " : " + (*detail ? detail : curl_easy_strerror(rc)));
  }
}

}  // namespace

std::string lis(const std::string& url, const std::string& agent) {
  std::string resultat;
  Transfert t;
  t.recois = [&](const char* d, size_t n) {
    resultat.append(d, n);
    return true;
  };
  execute(url, agent, t, "Échec de la requête ");
  return resultat;
}

void telecharge(const std::string& url, const std::filesystem::path& fichier,
                const std::string& agent, const Progression& progression) {
  const std::string quoi = "Échec du téléchargement de ";
  std::optional<FichierTemporaire> f;
  try {
    f.emplace(fichier);
  } catch (const std::runtime_error& e) {
    throw Erreur(quoi + url + " : " + e.what());
  }
  std::string erreurEcriture;
  std::int64_t recu = 0;
  Transfert t;
  t.progression = progression ? &progression : nullptr;
  t.recois = [&](const char* d, size_t n) {
    try {
      f->ecris(std::string_view(d, n));
      recu += static_cast<std::int64_t>(n);
      return true;
    } catch (const std::runtime_error& e) {
      erreurEcriture = e.what();
      return false;
    }
  };
  try {
    execute(url, agent, t, quoi);
    f->metsEnPlace();
    // libcurl need not report the last step; the caller sees the transfer complete.
    if (progression && t.dernierRecu != recu) progression(recu, std::max(recu, t.dernierTotal));
  } catch (const Erreur&) {
    if (!erreurEcriture.empty()) throw Erreur(quoi + url + " : " + erreurEcriture);
    throw;
  } catch (const std::runtime_error& e) {
    throw Erreur(quoi + url + " : " + e.what());
  }
}

}  // namespace korval::http
