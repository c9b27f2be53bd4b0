/*
 * Outside macOS, reads PATH once, searches it for each name commandeLinux asks about, and starts
 * the command chosen.
 */
#ifndef __APPLE__
#include "fenetre.h"
#include "plateforme.h"
#include "systeme_unix.h"

Echec ouvrirFenetreSysteme(const std::string& url) {
  std::string path = variableSysteme("PATH");
  auto trouver = [&](std::string_view nom) { return chercherExecutable(nom, path); };
  Commande c = commandeLinux(url, trouver);
  return demarrer(c.programme, c.arguments);
}
#endif
