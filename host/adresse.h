#pragma once
// Web addresses as the update check reads them: parsing, resolving a
// relative reference, and the parts the download-address rule compares.
#include <curl/curl.h>

#include <memory>
#include <string>

#include "erreur.h"

class Adresse {
 public:
  // The parser's own error when `texte` is not an absolute address.
  static Resultat<Adresse> lire(const std::string& texte);
  // `reference` resolved against this address.
  Resultat<Adresse> resoudre(const std::string& reference) const;
  // This address with `parametre` added to its query.
  std::string avecParametre(const std::string& parametre) const;

  std::string texte() const;
  std::string schema() const;
  std::string hote() const;
  // The host as written, with its port when the address names one.
  std::string hoteEtPort() const;

 private:
  explicit Adresse(CURLU* u) : u_(u, curl_url_cleanup) {}
  std::string partie(CURLUPart quoi) const;
  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> u_;
};
