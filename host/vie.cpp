/*
 * Measures how long the host has had no open stream and ends the watch once that exceeds the limit
 * with no update under way. Streams change the record under its lock, and surveiller reads it at
 * each tick.
 */
#include "vie.h"

#include <thread>

#include "journal.h"

Instant HorlogeSysteme::maintenant() {
  return std::chrono::steady_clock::now();
}

void HorlogeSysteme::attendreJusqua(Instant quand) {
  std::this_thread::sleep_until(quand);
}

Vivacite::Vivacite(Horloge& horloge) : horloge_(horloge), derniereVie_(horloge.maintenant()) {}

void Vivacite::ouvrirFlux() {
  std::lock_guard garde(verrou_);
  ++connexions_;
}

void Vivacite::fermerFlux() {
  std::lock_guard garde(verrou_);
  --connexions_;
  derniereVie_ = horloge_.maintenant();
}

void Vivacite::accorderGrace() {
  std::lock_guard garde(verrou_);
  // Lies in the future, so inactivite is negative until the grace has passed: -60 s at first.
  derniereVie_ = horloge_.maintenant() + GRACE_DEMARRAGE;
}

int Vivacite::connexions() {
  std::lock_guard garde(verrou_);
  return connexions_;
}

Duree Vivacite::inactivite() {
  std::lock_guard garde(verrou_);
  Instant maintenant = horloge_.maintenant();
  // Also replaces a pending grace: once a stream has been seen, idleness runs from its close.
  if (connexions_ > 0) derniereVie_ = maintenant;
  return maintenant - derniereVie_;
}

void surveiller(Vivacite& vie, Horloge& horloge, const std::function<bool()>& majEnCours) {
  vie.accorderGrace();
  Instant tic = horloge.maintenant();
  for (;;) {
    // Adding to the previous tick, not to the current time, keeps late wake-ups from accumulating.
    tic += TIC_SURVEILLANCE;
    horloge.attendreJusqua(tic);
    // The liveness lock is released before the update state is asked.
    if (vie.inactivite() > INACTIVITE_MAX && !majEnCours()) {
      journaliser("plus aucune fenêtre ouverte : arrêt");
      return;
    }
  }
}

bool attendrePage(Vivacite& vie, Horloge& horloge, Duree limite) {
  Instant echeance = horloge.maintenant() + limite;
  while (horloge.maintenant() < echeance) {
    if (vie.connexions() > 0) return true;
    horloge.attendreJusqua(horloge.maintenant() + TIC_ATTENTE_PAGE);
  }
  return false;
}
