/*
 * Keeps one update record for the process behind a mutex. Readers get a copy, writers pass a
 * function that runs on the record itself, and lancerMaj resets it before it starts a worker.
 */
#include "etat_maj.h"

#include <mutex>
#include <system_error>
#include <thread>

#include "json.h"

namespace {

std::mutex verrouEtat;
EtatMaj etat;

bool enCours(const EtatMaj& e) {
  return e.etape == ETAPE_TELECHARGEMENT || e.etape == ETAPE_INSTALLATION || e.etape == ETAPE_REDEMARRAGE;
}

}  // namespace

EtatMaj etatActuel() {
  std::lock_guard garde(verrouEtat);
  return etat;
}

void changerEtat(const std::function<void(EtatMaj&)>& changement) {
  std::lock_guard garde(verrouEtat);
  // This runs with the lock held, and the mutex is not recursive: a change must not call
  // etatActuel, majEnCours or lancerMaj.
  changement(etat);
}

bool majEnCours() {
  std::lock_guard garde(verrouEtat);
  return enCours(etat);
}

void lancerMaj(std::function<void()> travail) {
  std::lock_guard garde(verrouEtat);
  if (enCours(etat)) return;
  etat = EtatMaj{};
  etat.etape = ETAPE_TELECHARGEMENT;
  try {
    // If the worker touches the record at once, it waits until this function releases the lock.
    std::thread(std::move(travail)).detach();
  } catch (const std::system_error& e) {
    // Without a worker the stage would stay busy and the host would never end.
    etat.etape = ETAPE_ERREUR;
    etat.erreur = e.what();
  }
}

std::string jsonEtat(const EtatMaj& e) {
  ObjetJSON json;
  json.texte("etape", e.etape);
  if (!e.version.empty()) json.texte("version", e.version);
  json.entier("recu", e.recu).entier("total", e.total);
  if (!e.erreur.empty()) json.texte("erreur", e.erreur);
  return json.ecrit();
}
