/*
 * Runs the liveness watch against a fake clock, so scenarios lasting minutes finish at once. Each
 * scenario schedules window openings, closings and grace requests, then the watch's own waits move
 * time forward and fire them. The time reached when the watch returns is the measured result. The
 * same clock checks the shorter wait for a first page.
 */
#include "vie.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// Time moves only when the code under test waits; the events of a scenario
// happen at their moment on the way.
class HorlogeFactice : public Horloge {
 public:
  Instant maintenant() override { return t_; }
  void attendreJusqua(Instant quand) override {
    while (!evenements_.empty() && evenements_.begin()->first <= quand) {
      // Time moves to the event's moment before the action runs, so a close at 30.5 s is recorded
      // as 30.5 and not as the tick at 31. The event is copied and erased first, which leaves the
      // map free for an action that schedules another.
      auto [moment, action] = *evenements_.begin();
      evenements_.erase(evenements_.begin());
      if (moment > t_) t_ = moment;
      action();
    }
    if (quand > t_) t_ = quand;
  }
  void a(milliseconds apresDebut, std::function<void()> action) {
    evenements_.emplace(debut_ + apresDebut, std::move(action));
  }
  double ecoule() const { return std::chrono::duration<double>(t_ - debut_).count(); }

 private:
  Instant debut_ = Instant{} + std::chrono::hours(1000);
  Instant t_ = debut_;
  std::multimap<Instant, std::function<void()>> evenements_;
};

enum class Geste { ouvrir, fermer, grace };

struct Cas {
  std::string nom;
  std::vector<std::pair<milliseconds, Geste>> gestes;
  double finAttendue;  // seconds after the watch started
};

TEST(Surveiller, FinDeVieSelonLesFenetres) {
  // The end is the first whole-second tick with more than 20 s of idleness. A close at 30 gives
  // exactly 20 at tick 50, which is not enough, so the end is 51. A grace at 49.5 moves the
  // starting point to 109.5, and tick 130 sees 20.5.
  const Cas cas[] = {
      {"no window ever: first tick after 80 s", {}, 81},
      {"last close at 30.5 s: 20.5 s later", {{seconds(5), Geste::ouvrir}, {milliseconds(30500), Geste::fermer}}, 51},
      {"close exactly on a tick: the next but twenty",
       {{seconds(5), Geste::ouvrir}, {seconds(30), Geste::fermer}}, 51},
      {"reopened before 20 s",
       {{seconds(5), Geste::ouvrir}, {seconds(30), Geste::fermer}, {seconds(45), Geste::ouvrir},
        {milliseconds(100200), Geste::fermer}},
       121},
      {"two windows, one closed",
       {{seconds(5), Geste::ouvrir}, {seconds(6), Geste::ouvrir}, {seconds(10), Geste::fermer},
        {milliseconds(200500), Geste::fermer}},
       221},
      {"window request while idle for 19 s",
       {{seconds(5), Geste::ouvrir}, {seconds(30), Geste::fermer}, {milliseconds(49500), Geste::grace}},
       130},
      {"window request during the start-up grace", {{seconds(70), Geste::grace}}, 151},
      {"window request then its window connects",
       {{seconds(70), Geste::grace}, {seconds(75), Geste::ouvrir}, {milliseconds(90500), Geste::fermer}}, 111},
  };
  for (const auto& c : cas) {
    HorlogeFactice horloge;
    Vivacite vie(horloge);
    for (auto [quand, geste] : c.gestes) {
      horloge.a(quand, [&vie, geste = geste] {
        if (geste == Geste::ouvrir) vie.ouvrirFlux();
        if (geste == Geste::fermer) vie.fermerFlux();
        if (geste == Geste::grace) vie.accorderGrace();
      });
    }
    surveiller(vie, horloge, [] { return false; });
    EXPECT_DOUBLE_EQ(horloge.ecoule(), c.finAttendue) << c.nom;
  }
}

TEST(Surveiller, UneMiseAJourEnCoursRetientLHote) {
  HorlogeFactice horloge;
  Vivacite vie(horloge);
  // Idleness passes its limit at 81 s, but the watch goes on until the tick at 300, the first
  // where the update reads as finished.
  surveiller(vie, horloge, [&] { return horloge.ecoule() < 300; });
  EXPECT_DOUBLE_EQ(horloge.ecoule(), 300);
}

TEST(AttendrePage, VraiDesQuUnFluxSOuvre) {
  HorlogeFactice horloge;
  Vivacite vie(horloge);
  horloge.a(seconds(3), [&] { vie.ouvrirFlux(); });
  EXPECT_TRUE(attendrePage(vie, horloge, seconds(10)));
  // The tolerance covers one polling step of 200 ms.
  EXPECT_NEAR(horloge.ecoule(), 3, 0.21);

  HorlogeFactice sansPage;
  Vivacite rien(sansPage);
  EXPECT_FALSE(attendrePage(rien, sansPage, seconds(10)));
  EXPECT_NEAR(sansPage.ecoule(), 10, 0.21);
}

}  // namespace
