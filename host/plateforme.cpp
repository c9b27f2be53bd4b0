/*
 * Reads environment variables and derives the user's configuration folder from them. Both variants
 * are compiled on all systems and take their lookup as a parameter; only the final choice depends
 * on the platform.
 */
#include "plateforme.h"

#include <cstdlib>

std::string variableSysteme(std::string_view nom) {
  // getenv needs a terminated string, which a view does not promise.
  const char* valeur = std::getenv(std::string(nom).c_str());
  return valeur ? valeur : "";
}

std::optional<std::filesystem::path> dossierConfigurationMac(const Environnement& env) {
  std::string maison = env("HOME");
  if (maison.empty()) return std::nullopt;
  return std::filesystem::path(maison) / "Library" / "Application Support";
}

std::optional<std::filesystem::path> dossierConfigurationLinux(const Environnement& env) {
  // XDG_CONFIG_HOME wins and is used as it stands, even when HOME is missing.
  std::string xdg = env("XDG_CONFIG_HOME");
  if (!xdg.empty()) return std::filesystem::path(xdg);
  std::string maison = env("HOME");
  if (maison.empty()) return std::nullopt;
  return std::filesystem::path(maison) / ".config";
}

std::optional<std::filesystem::path> dossierConfiguration(const Environnement& env) {
#ifdef __APPLE__
  return dossierConfigurationMac(env);
#else
  return dossierConfigurationLinux(env);
#endif
}
