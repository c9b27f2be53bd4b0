/*
 * Asks a host already running on this machine to open a window. demanderFenetre pings the fixed
 * port first and posts the window request only when the reply names this application. Both
 * requests share one curl handle, and the ping has to come first because the POST options stay set
 * on it.
 */
#include <curl/curl.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "constantes.h"
#include "instance.h"
#include "json.h"

namespace {

constexpr long LIMITE_REQUETE_MS = 2000;

std::size_t garder(char* donnees, std::size_t taille, std::size_t n, void* corps) {
  static_cast<std::string*>(corps)->append(donnees, taille * n);
  // Any other count would make libcurl abort the transfer.
  return taille * n;
}

std::string urlHote(std::string_view chemin) {
  return "http://" + std::string(ADRESSE_BOUCLE) + ":" + std::to_string(PORT_FIXE) + std::string(chemin);
}

// One request with the total time limit; the status, or nothing on a transport error.
std::optional<long> requete(CURL* curl, std::string_view chemin, std::string* corps) {
  // libcurl copies the address, so the temporary string may end with this statement.
  curl_easy_setopt(curl, CURLOPT_URL, urlHote(chemin).c_str());
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, LIMITE_REQUETE_MS);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  // The running host is on this machine: a proxy from the environment must not be asked.
  curl_easy_setopt(curl, CURLOPT_PROXY, "");
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, garder);
  // The write callback always needs a string to append to, so an unwanted body lands here; it must
  // live until the transfer ends.
  std::string rebut;
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, corps ? corps : &rebut);
  if (curl_easy_perform(curl) != CURLE_OK) return std::nullopt;
  long statut = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &statut);
  return statut;
}

bool pingReconnu(CURL* curl) {
  std::string corps;
  // Any HTTP status passes here; the name in the body decides.
  if (!requete(curl, "/grivo/ping", &corps)) return false;
  return applicationDuPing(corps) == ID_APPLICATION;
}

bool fenetreAccordee(CURL* curl) {
  std::string marqueur = "X-Grivo: " + std::string(MARQUEUR_FENETRE);
  curl_slist* entetes = curl_slist_append(nullptr, marqueur.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, entetes);
  curl_easy_setopt(curl, CURLOPT_POST, 1L);
  // An explicit empty body: without it libcurl would ask its read callback for data, which reads
  // standard input by default.
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, "");
  curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, 0L);
  auto statut = requete(curl, "/grivo/fenetre", nullptr);
  // libcurl does not copy the header list, so it can be freed only after the request.
  curl_slist_free_all(entetes);
  // A transport error gives an empty optional, which is unequal to 204 and so counts as a refusal.
  return statut == 204;
}

}  // namespace

std::string applicationDuPing(const std::string& corps) {
  // With exceptions off, malformed text gives a discarded value, which is not an object and so
  // leads to an empty name.
  auto json = nlohmann::json::parse(corps, nullptr, false);
  std::string app;
  if (!json.is_object()) return app;
  for (const auto& [cle, valeur] : json.items()) {
    // There is no early exit, so when several keys match, the last one visited that holds a string
    // wins.
    if (memeNom(cle, "app") && valeur.is_string()) app = valeur.get<std::string>();
  }
  return app;
}

bool demanderFenetre() {
  CURL* curl = curl_easy_init();
  if (!curl) return false;
  bool accorde = pingReconnu(curl) && fenetreAccordee(curl);
  curl_easy_cleanup(curl);
  return accorde;
}
