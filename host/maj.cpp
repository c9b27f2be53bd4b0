/*
 * Carries an update from the manifest check to the restart. installerMaj stops at its first
 * failing step and returns that error. travailMaj then either records it in the update state and
 * returns, leaving the host running, or closes the server, starts the new program and ends the
 * process.
 */
#include "maj.h"

#include <cstdlib>
#include <thread>

#include "constantes.h"
#include "etat_maj.h"
#include "installation.h"
#include "journal.h"
#include "langues.h"
#include "manifeste.h"
#include "systeme_unix.h"
#include "telechargement.h"

namespace fs = std::filesystem;

Resultat<fs::path> installerMaj(const std::string& urlManifeste) {
  auto disponible = chercherVersion(urlManifeste);
  if (!disponible) return disponible.erreur();
  if (!plusRecente(disponible->version, VERSION_HOTE)) {
    return erreurTr("tu as déjà la dernière version (%s)", VERSION_HOTE);
  }
  changerEtat([&](EtatMaj& e) { e.version = disponible->version; });

  auto programme = cheminExecutable();
  if (!programme) return programme.erreur();
  auto bundle = dossierApp(*programme);
  if (!bundle) return bundle.erreur();
  // Tested before the download, so a protected folder is reported without fetching the package.
  if (auto echec = testerEcriture(bundle->parent_path())) return *echec;

  auto paquet = telecharger(disponible->adresse);
  if (!paquet) return paquet.erreur();
  changerEtat([](EtatMaj& e) { e.etape = ETAPE_INSTALLATION; });
  auto nouveau = remplacerApp(*paquet, *programme);
  // A package that cannot be removed stays in the temporary folder; the outcome stands.
  std::error_code ignore;
  // Removed whether or not the replacement succeeded; nouveau already holds the outcome.
  fs::remove(*paquet, ignore);
  return nouveau;
}

void relancer(const fs::path& programme) {
  // A failed start is only logged: the server has been closed by then, and travailMaj ends the
  // process either way.
  if (auto echec = demarrer(programme.string(), {std::string(ARG_APRES_MAJ)})) {
    journaliser("relance : " + echec->texte);
  }
}

void travailMaj(const std::string& urlManifeste, const std::function<void()>& fermerServeur) {
  auto programme = installerMaj(urlManifeste);
  if (!programme) {
    const std::string& texte = programme.erreur().texte;
    journaliser("mise à jour : " + texte);
    changerEtat([&](EtatMaj& e) {
      e.etape = ETAPE_ERREUR;
      e.erreur = texte;
    });
    return;
  }
  changerEtat([](EtatMaj& e) { e.etape = ETAPE_REDEMARRAGE; });
  std::this_thread::sleep_for(ATTENTE_AVANT_RELANCE);
  // Comes before relancer because the new program waits for the port.
  fermerServeur();
  relancer(*programme);
  // Not exit(): the server and the liveness watch still run on other threads.
  std::_Exit(0);
}
