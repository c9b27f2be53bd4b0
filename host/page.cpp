/*
 * Builds the reply that carries the page: a configuration object, made afresh from the
 * environment, the token and build constants, is spliced into a copy of the page text.
 */
#include "page.h"

#include "constantes.h"
#include "json.h"

namespace {

constexpr std::string_view MARQUEUR_CONFIG = "/*GRIVO_CONFIG*/null";

}  // namespace

std::string urlMaj(const Environnement& env) {
  std::string url = env("GRIVO_MAJ_URL");
  return url.empty() ? std::string(URL_MAJ_DEFAUT) : url;
}

std::string objetConfiguration(const std::string& jeton, const Environnement& env) {
  ObjetJSON config;
  std::string intervalle = env("GRIVO_MAJ_INTERVALLE_MS");
  if (!intervalle.empty()) config.texte("intervalleMaj", intervalle);
  return config.texte("jeton", jeton)
      .booleen("local", true)
      .texte("systeme", CLE_PLATEFORME)
      .texte("updateUrl", urlMaj(env))
      .texte("version", VERSION_HOTE)
      .ecrit();
}

Reponse servirPage(std::string_view page, const std::string& jeton, const Environnement& env) {
  std::string corps(page);
  auto position = corps.find(MARQUEUR_CONFIG);
  if (position != std::string::npos) {
    corps.replace(position, MARQUEUR_CONFIG.size(), objetConfiguration(jeton, env));
  }
  return {200,
          {{"Content-Type", "text/html; charset=utf-8"},
           {"Cache-Control", "no-store"},
           {"X-Frame-Options", "DENY"}},
          std::move(corps)};
}
