#pragma once
// How far an update has come, shared by the update routes and the liveness
// watch. The download and installation that move it forward come later; until
// they exist the stage stays empty and no update is ever under way.
#include <cstdint>
#include <functional>
#include <string>

struct EtatMaj {
  std::string etape;
  std::string version;
  std::int64_t recu = 0;
  std::int64_t total = 0;
  std::string erreur;
};

// A copy taken under the state lock.
EtatMaj etatActuel();
// Every write to the record goes through here, under the state lock.
void changerEtat(const std::function<void(EtatMaj&)>& changement);
// True while the stage is "telechargement", "installation" or "redemarrage".
bool majEnCours();
