/*
 * Drives libcurl transfers: execute sets up one easy handle from a Requete and a Transfert,
 * Execution runs it in a multi handle of its own that an Annulation can wake, and the callbacks
 * entete, corps and progres fill the Transfert. lis keeps the start of the body in memory and
 * stops the transfer once it is full. telechargeProvisoire streams the body into a
 * FichierTemporaire and refuses data past the size limit or after a write error; telecharge then
 * puts that file in place. Each failure becomes an http::Erreur that names the address and a
 * reason taken from the curl code and the Transfert.
 */
#include "http.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>

#include "fichiertemporaire.h"
#include "lisible.h"

namespace korval::http {
namespace {

// Redirects followed for one request; a server that redirects for ever is refused then.
constexpr long kRedirectionsMax = 10;

// State shared by one transfer's callbacks and by execute, which reads statut, annonce and refus
// to word a failure.
struct Transfert {
  std::string statut;  // last status line received, e.g. "HTTP/1.1 404 Not Found"
  std::function<bool(const char*, size_t)> recois;  // false aborts the transfer
  const Progression* progression = nullptr;
  std::int64_t dernierRecu = -1, dernierTotal = -1;
  std::int64_t maximum = -1;       // the download's size limit; -1: none
  std::chrono::seconds enTout{0};  // the whole transfer's limit; 0: none
  std::string annonce;             // Content-Length of the last response, as sent
  std::string refus;               // why `recois` stopped the transfer, when it is a failure
};

// Called once per header line of every response in a redirect chain, so each status line clears
// annonce; for example "Content-Length:  512\r\n" leaves annonce "512".
size_t entete(char* donnees, size_t, size_t n, void* p) {
  auto* t = static_cast<Transfert*>(p);
  std::string ligne(donnees, n);
  while (!ligne.empty() && (ligne.back() == '\r' || ligne.back() == '\n')) ligne.pop_back();
  if (ligne.rfind("HTTP/", 0) == 0) {
    t->statut = lisible(ligne);
    t->annonce.clear();
  } else if (curl_strnequal(ligne.c_str(), "Content-Length:", 15)) {
    const size_t debut = ligne.find_first_not_of(" \t", 15);
    t->annonce = lisible(debut == std::string::npos ? "" : ligne.substr(debut));
  }
  return n;
}

// Returning 0 instead of n makes libcurl end the transfer with a write error, whose reason recois
// may have put in refus.
size_t corps(char* donnees, size_t, size_t n, void* p) {
  return static_cast<Transfert*>(p)->recois(donnees, n) ? n : 0;
}

// libcurl may call this repeatedly with unchanged counts; the Progression hears only changes, and
// returning 0 lets the transfer go on.
int progres(void* p, curl_off_t total, curl_off_t recu, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfert*>(p);
  if (recu != t->dernierRecu || total != t->dernierTotal) {
    t->dernierRecu = recu;
    t->dernierTotal = total;
    (*t->progression)(recu, total);
  }
  return 0;
}

// Whole seconds when no milliseconds are left over: 10000 gives "10 s", 1500 gives "1500 ms".
std::string duree(std::chrono::milliseconds d) {
  return d.count() % 1000 == 0 ? std::to_string(d.count() / 1000) + " s"
                               : std::to_string(d.count()) + " ms";
}

}  // namespace

// Runs one easy handle in a multi handle of its own, so that Annulation::annule() can
// wake the wait for the network from another thread.
class Execution {
 public:
  Execution(CURL* c, Annulation* annulation)
      : multi_(curl_multi_init(), curl_multi_cleanup), c_(c), annulation_(annulation) {}

  // The transfer's result; CURLE_ABORTED_BY_CALLBACK when it was stopped.
  CURLcode lance() {
    if (!multi_ || curl_multi_add_handle(multi_.get(), c_) != CURLM_OK) return CURLE_OUT_OF_MEMORY;
    // Attaching before any network traffic makes a stop requested earlier fail the transfer
    // without sending anything.
    if (!attache(multi_.get())) {
      curl_multi_remove_handle(multi_.get(), c_);
      return CURLE_ABORTED_BY_CALLBACK;
    }
    int actifs = 1;
    CURLMcode mc = CURLM_OK;
    while (!annulee()) {
      mc = curl_multi_perform(multi_.get(), &actifs);
      if (mc != CURLM_OK || actifs == 0) break;
      // Returns on network activity, on curl's own timers, or when annule() wakes it.
      mc = curl_multi_poll(multi_.get(), nullptr, 0, 1000, nullptr);
      if (mc != CURLM_OK) break;
    }
    // Detached under the lock, so a later annule() never wakes this multi handle once it is freed.
    attache(nullptr);
    // The result when the loop ended on a multi error or with no completion message; a queued
    // result for this handle replaces it.
    CURLcode rc = mc == CURLM_OUT_OF_MEMORY ? CURLE_OUT_OF_MEMORY : CURLE_RECV_ERROR;
    if (annulee()) {
      rc = CURLE_ABORTED_BY_CALLBACK;
    } else {
      int restants = 0;
      while (CURLMsg* m = curl_multi_info_read(multi_.get(), &restants)) {
        if (m->msg == CURLMSG_DONE && m->easy_handle == c_) rc = m->data.result;
      }
    }
    curl_multi_remove_handle(multi_.get(), c_);
    return rc;
  }

 private:
  // Makes `multi` the transfer that annule() wakes; false when already stopped.
  bool attache(void* multi) {
    if (!annulation_) return true;
    // The shared lock orders this with annule(): either annule sees multi_ set and wakes it, or
    // this call sees annulee_ and stops.
    std::lock_guard<std::mutex> verrou(annulation_->verrou_);
    annulation_->multi_ = multi;
    return !annulation_->annulee_;
  }
  bool annulee() const { return annulation_ && annulation_->annulee(); }

  std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi_;
  CURL* c_;
  Annulation* annulation_;
};

void Annulation::annule() {
  std::lock_guard<std::mutex> verrou(verrou_);
  annulee_ = true;
  if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

bool Annulation::annulee() const {
  std::lock_guard<std::mutex> verrou(verrou_);
  return annulee_;
}

namespace {

// Runs one transfer; throws with `quoi` + the address + the reason on failure.
void execute(const std::string& url, const Requete& r, Transfert& t, const std::string& quoi) {
  // libcurl's global setup runs once per process, on the first request, whichever thread makes it.
  static std::once_flag init;
  std::call_once(init, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) throw Erreur(quoi + url + " : libcurl indisponible");
  char detail[CURL_ERROR_SIZE] = "";
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_USERAGENT, r.agent.c_str());
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, kRedirectionsMax);
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  // A status of 400 or more ends the transfer as CURLE_HTTP_RETURNED_ERROR.
  curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, detail);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(r.delais.connexion.count()));
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, static_cast<long>(r.delais.lenteur.count()));
  // Only lis sets enTout; a download has no overall time limit.
  if (t.enTout.count() > 0) {
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS,
                     static_cast<long>(std::chrono::milliseconds(t.enTout).count()));
  }
  if (t.maximum >= 0) {
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.maximum));
  }
  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, entete);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, &t);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, corps);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
  if (t.progression) {
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, progres);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);
  }

  const auto debut = std::chrono::steady_clock::now();
  const CURLcode rc = Execution(c, r.annulation).lance();
  long code = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &code);
  // A completed transfer may still end on a code outside 200..299, such as a 304; both cases are
  // reported by the last status line, or by the bare code when no status line arrived.
  if (rc == CURLE_HTTP_RETURNED_ERROR || (rc == CURLE_OK && (code < 200 || code > 299))) {
    throw Erreur(quoi + url + " : " +
                 (t.statut.empty() ? "statut HTTP " + std::to_string(code) : t.statut));
  }
  if (rc == CURLE_OK) return;
  // libcurl's own words may quote what the server sent.
  std::string raison = lisible(*detail ? detail : curl_easy_strerror(rc));
  // A reason given by recois takes precedence over libcurl's code, which is then only the generic
  // error of a refused write.
  if (!t.refus.empty()) {
    raison = t.refus;
  } else if (rc == CURLE_ABORTED_BY_CALLBACK) {
    raison = "transfert interrompu";
  } else if (rc == CURLE_TOO_MANY_REDIRECTS) {
    raison = "le serveur redirige plus de " + std::to_string(kRedirectionsMax) + " fois de suite";
  } else if (rc == CURLE_FILESIZE_EXCEEDED) {
    raison = "le serveur annonce " + t.annonce + " octets, plus que la taille maximale de " +
             std::to_string(t.maximum) + " octets";
  } else if (rc == CURLE_OPERATION_TIMEDOUT) {
    curl_off_t connecte = 0;
    curl_easy_getinfo(c, CURLINFO_CONNECT_TIME_T, &connecte);
    // A connect time of 0 means no connection was ever made, so the connection delay ran out.
    if (connecte == 0) {
      raison = "pas de connexion en " + duree(r.delais.connexion);
    } else if (t.enTout.count() > 0 &&
               std::chrono::steady_clock::now() - debut + std::chrono::milliseconds(100) >=
                   t.enTout) {  // libcurl may end a few milliseconds early
      raison = "le serveur n'a pas fini d'envoyer en " + duree(t.enTout);
    } else {
      raison = "le serveur n'envoie plus rien (moins d'un octet par seconde pendant " +
               duree(r.delais.lenteur) + ")";
    }
  }
  throw Erreur(quoi + url + " : " + raison);
}

}  // namespace

std::string lis(const std::string& url, const Requete& requete, std::size_t maximum) {
  std::string resultat;
  bool plein = false;
  Transfert t;
  t.enTout = requete.delais.lecture;
  // With maximum 100, a first piece of 60 keeps all 60; a second piece of 60 keeps 40, sets plein
  // and stops the read, so place never drops below zero.
  t.recois = [&](const char* d, size_t n) {
    const size_t place = maximum - resultat.size();
    resultat.append(d, std::min(n, place));
    // The rest of the body is not wanted: stop reading it.
    plein = n >= place;
    return !plein;
  };
  try {
    execute(url, requete, t, "Échec de la requête ");
  } catch (const Erreur&) {
    // Once the buffer is full, the failure is the abort that recois asked for, and the bytes kept
    // are returned.
    if (!plein) throw;
  }
  return resultat;
}

namespace {
const std::string kEchecTelechargement = "Échec du téléchargement de ";
}

std::unique_ptr<FichierTemporaire> telechargeProvisoire(
    const std::string& url, const std::filesystem::path& fichier, const Requete& requete,
    std::int64_t maximum, const Progression& progression, const Reception& reception) {
  const std::string& quoi = kEchecTelechargement;
  std::unique_ptr<FichierTemporaire> f;
  try {
    f = std::make_unique<FichierTemporaire>(fichier);
  } catch (const std::runtime_error& e) {
    throw Erreur(quoi + url + " : " + e.what());
  }
  std::int64_t recu = 0;
  Transfert t;
  t.progression = progression ? &progression : nullptr;
  t.maximum = maximum;
  t.recois = [&](const char* d, size_t n) {
    // Checked before writing, so the file never holds more than maximum bytes: with 900 received
    // and a maximum of 1000, a piece of 200 is refused whole.
    if (recu + static_cast<std::int64_t>(n) > maximum) {
      t.refus = "le fichier dépasse la taille maximale de " + std::to_string(maximum) + " octets";
      return false;
    }
    try {
      f->ecris(std::string_view(d, n));
    } catch (const std::runtime_error& e) {
      t.refus = e.what();
      return false;
    }
    recu += static_cast<std::int64_t>(n);
    // reception sees only bytes already written to the file.
    if (reception) reception(std::string_view(d, n));
    return true;
  };
  // When this throws, f is destroyed on the way out, and its destructor removes the temporary
  // file.
  execute(url, requete, t, quoi);
  // libcurl need not report the last step; the caller sees the transfer complete.
  if (progression && t.dernierRecu != recu) progression(recu, std::max(recu, t.dernierTotal));
  return f;
}

void telecharge(const std::string& url, const std::filesystem::path& fichier,
                const Requete& requete, std::int64_t maximum, const Progression& progression,
                const Reception& reception) {
  const std::unique_ptr<FichierTemporaire> f =
      telechargeProvisoire(url, fichier, requete, maximum, progression, reception);
  try {
    // When the rename fails, f's destructor still removes the temporary file, and fichier is left
    // as it was.
    f->metsEnPlace();
  } catch (const std::runtime_error& e) {
    throw Erreur(kEchecTelechargement + url + " : " + e.what());
  }
}

}  // namespace korval::http
