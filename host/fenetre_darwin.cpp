/*
 * On macOS, tests bundles on the real file system, lets commandeMac choose and passes on any
 * failure to start.
 */
#ifdef __APPLE__
#include <filesystem>

#include "fenetre.h"
#include "plateforme.h"
#include "systeme_unix.h"

Echec ouvrirFenetreSysteme(const std::string& url) {
  auto existe = [](const std::string& chemin) {
    std::error_code ec;
    return std::filesystem::exists(chemin, ec);
  };
  Commande c = commandeMac(url, variableSysteme("HOME"), existe);
  return demarrer(c.programme, c.arguments);
}
#endif
