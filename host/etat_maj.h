#pragma once
// How far an update has come, shared by the update routes, the update worker
// and the liveness watch. Every access takes the state lock.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

inline constexpr std::string_view ETAPE_TELECHARGEMENT = "telechargement";
inline constexpr std::string_view ETAPE_INSTALLATION = "installation";
inline constexpr std::string_view ETAPE_REDEMARRAGE = "redemarrage";
inline constexpr std::string_view ETAPE_ERREUR = "erreur";

struct EtatMaj {
  std::string etape;
  std::string version;
  std::int64_t recu = 0;
  std::int64_t total = 0;  // -1 when the package's size was not announced
  std::string erreur;
};

// A copy taken under the state lock.
EtatMaj etatActuel();
// Every write to the record goes through here (or lancerMaj), under the state lock.
void changerEtat(const std::function<void(EtatMaj&)>& changement);
// True while the stage is "telechargement", "installation" or "redemarrage".
bool majEnCours();
// Unless an update is under way, resets the record to "telechargement" and
// starts `travail` on a thread of its own; the test and the start happen
// under the lock, so two simultaneous requests start one worker.
void lancerMaj(std::function<void()> travail);

// The record as the state route sends it.
std::string jsonEtat(const EtatMaj& etat);
