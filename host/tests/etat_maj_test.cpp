/*
 * Tests the update state: its JSON form, and the rule that one update job at most runs at a time.
 * lancerMaj receives a job that blocks on a condition variable, so a test can act while the update
 * is under way and then let it end. The state belongs to the process, so the first test holds only
 * before another has changed it, and each job ends in the error step so that a later attempt can
 * start.
 */
#include "etat_maj.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Waits for about one second at most (500 times 2 ms) and returns silently on a timeout; the
// expectation after it reports the failure.
void attendreQue(const std::function<bool()>& condition) {
  for (int i = 0; i < 500 && !condition(); ++i) std::this_thread::sleep_for(2ms);
}

// Workers that hold until released, then end the attempt with an error.
class TravailRetenu {
 public:
  // The job captures this, so liberer has to be called before the object is destroyed.
  std::function<void()> travail() {
    return [this] {
      ++lances;
      {
        std::unique_lock verrou(m_);
        cv_.wait(verrou, [this] { return libre_; });
      }
      // The state changes before finis goes up: once liberer sees the counts agree, the attempt is
      // over for the next test too.
      changerEtat([](EtatMaj& e) { e.etape = ETAPE_ERREUR; });
      ++finis;
    };
  }
  // Releases them and waits until every one has ended.
  void liberer() {
    {
      std::lock_guard verrou(m_);
      libre_ = true;
    }
    cv_.notify_all();
    attendreQue([this] { return finis == lances; });
  }
  std::atomic<int> lances{0};
  std::atomic<int> finis{0};

 private:
  std::mutex m_;
  std::condition_variable cv_;
  bool libre_ = false;
};

TEST(EtatMaj, AvantToutePremiereDemande) {
  // The version and the error are left out while they are empty; the two counters are written even
  // at 0.
  EXPECT_EQ(jsonEtat(etatActuel()), R"({"etape":"","recu":0,"total":0})");
  EXPECT_FALSE(majEnCours());
}

TEST(EtatMaj, FormeJSON) {
  EtatMaj e{"erreur", "1.8.0", 1024, -1, "paquet illisible : <x> & \"y\""};
  EXPECT_EQ(jsonEtat(e),
            R"({"etape":"erreur","version":"1.8.0","recu":1024,"total":-1,)"
            R"("erreur":"paquet illisible : \u003cx\u003e \u0026 \"y\""})");
}

TEST(EtatMaj, UneDemandePendantUneMajNeChangeRien) {
  TravailRetenu retenu;
  lancerMaj(retenu.travail());
  attendreQue([&] { return retenu.lances == 1; });
  // Moves the state well away from its start, so a second request that was accepted would show as
  // a reset step and counter.
  changerEtat([](EtatMaj& e) {
    e.etape = ETAPE_INSTALLATION;
    e.version = "1.8.0";
    e.recu = e.total = 5000;
  });
  lancerMaj(retenu.travail());
  EtatMaj e = etatActuel();
  EXPECT_EQ(e.etape, ETAPE_INSTALLATION);
  EXPECT_EQ(e.recu, 5000);
  retenu.liberer();
  EXPECT_EQ(retenu.lances, 1);
}

TEST(EtatMaj, DesDemandesSimultaneesLancentUnSeulTravail) {
  TravailRetenu retenu;
  std::vector<std::thread> demandes;
  for (int i = 0; i < 8; ++i) demandes.emplace_back([&] { lancerMaj(retenu.travail()); });
  for (auto& d : demandes) d.join();
  attendreQue([&] { return retenu.lances >= 1; });
  // A surplus job cannot be waited for, so it is given 20 ms to show itself.
  std::this_thread::sleep_for(20ms);
  EXPECT_EQ(retenu.lances, 1);
  retenu.liberer();
}

TEST(EtatMaj, ApresUneErreurUnNouvelEssaiRepartDeZero) {
  changerEtat([](EtatMaj& e) {
    e = {std::string(ETAPE_ERREUR), "1.8.0", 10, 20, "le téléchargement a échoué (404 Not Found)"};
  });
  TravailRetenu retenu;
  lancerMaj(retenu.travail());
  // Read without waiting: the fresh state must be in place when lancerMaj returns, and the held
  // job cannot move it on.
  EXPECT_EQ(jsonEtat(etatActuel()), R"({"etape":"telechargement","recu":0,"total":0})");
  attendreQue([&] { return retenu.lances == 1; });
  retenu.liberer();
}

}  // namespace
