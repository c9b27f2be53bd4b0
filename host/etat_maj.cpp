#include "etat_maj.h"

#include <mutex>

namespace {

std::mutex verrouEtat;
EtatMaj etat;

}  // namespace

EtatMaj etatActuel() {
  std::lock_guard garde(verrouEtat);
  return etat;
}

void changerEtat(const std::function<void(EtatMaj&)>& changement) {
  std::lock_guard garde(verrouEtat);
  changement(etat);
}

bool majEnCours() {
  std::lock_guard garde(verrouEtat);
  return etat.etape == "telechargement" || etat.etape == "installation" || etat.etape == "redemarrage";
}
