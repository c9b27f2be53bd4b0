/*
 * Builds JSON and plain-text replies, and finds a reply's header by exact, case-sensitive name,
 * giving the first match or null.
 */
#include "echange.h"

const std::string* Reponse::entete(const std::string& nom) const {
  for (const auto& [n, v] : entetes) {
    if (n == nom) return &v;
  }
  return nullptr;
}

Reponse envoyerJSON(const std::string& json) {
  return {200, {{"Content-Type", "application/json"}, {"Cache-Control", "no-store"}}, json + "\n"};
}

Reponse reponseTexte(unsigned statut, const std::string& texte) {
  return {statut,
          {{"Content-Type", "text/plain; charset=utf-8"}, {"X-Content-Type-Options", "nosniff"}},
          texte + "\n"};
}
