/*
 * Holds each address in a libcurl URL handle, and the getters read their parts back out of it
 * through partie. The methods that derive another address work on a duplicate of the handle, so
 * the one they start from keeps its value.
 */
#include "adresse.h"

namespace {

Erreur erreurAdresse(CURLUcode code) {
  return Erreur{curl_url_strerror(code)};
}

}  // namespace

Resultat<Adresse> Adresse::lire(const std::string& texte) {
  Adresse a(curl_url());
  if (!a.u_) return Erreur{"mémoire insuffisante"};
  if (auto code = curl_url_set(a.u_.get(), CURLUPART_URL, texte.c_str(), 0)) return erreurAdresse(code);
  return a;
}

Resultat<Adresse> Adresse::resoudre(const std::string& reference) const {
  Adresse a(curl_url_dup(u_.get()));
  if (!a.u_) return Erreur{"mémoire insuffisante"};
  if (auto code = curl_url_set(a.u_.get(), CURLUPART_URL, reference.c_str(), 0)) return erreurAdresse(code);
  return a;
}

std::string Adresse::avecParametre(const std::string& parametre) const {
  Adresse a(curl_url_dup(u_.get()));
  if (!a.u_) return texte();
  curl_url_set(a.u_.get(), CURLUPART_QUERY, parametre.c_str(), CURLU_APPENDQUERY);
  return a.texte();
}

std::string Adresse::partie(CURLUPart quoi) const {
  char* valeur = nullptr;
  // With no flags libcurl fills in no default port, so an address without one ends here and gives
  // an empty string.
  if (curl_url_get(u_.get(), quoi, &valeur, 0) != CURLUE_OK || !valeur) return "";
  std::string texte = valeur;
  curl_free(valeur);
  return texte;
}

std::string Adresse::texte() const {
  return partie(CURLUPART_URL);
}

std::string Adresse::schema() const {
  return partie(CURLUPART_SCHEME);
}

std::string Adresse::hote() const {
  return partie(CURLUPART_HOST);
}

std::string Adresse::hoteEtPort() const {
  std::string port = partie(CURLUPART_PORT);
  return port.empty() ? hote() : hote() + ":" + port;
}
