// The HTTP client on libcurl: one GET read whole, and the download of one address to
// one file with progress. Redirects are followed; only http and https are spoken. A
// status outside 200..299 is a failure, as is anything the transfer reports.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

namespace korval::http {

class Erreur : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Bytes received so far, expected total (0 while unknown).
using Progression = std::function<void(std::int64_t recu, std::int64_t total)>;

// The whole body of `url`. Throws http::Erreur whose message names the address.
std::string lis(const std::string& url, const std::string& agent);

// Saves the body of `url` to `fichier`, replacing an existing file only once the
// whole transfer has succeeded; a failed transfer leaves no part behind.
// Throws http::Erreur whose message names the address.
void telecharge(const std::string& url, const std::filesystem::path& fichier,
                const std::string& agent, const Progression& progression);

}  // namespace korval::http
