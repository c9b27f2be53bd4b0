#pragma once
// Liveness: the host lives while a window holds a heartbeat stream open,
// plus a grace delay, and never ends by itself while an update is under way.
#include <chrono>
#include <functional>
#include <mutex>

using Instant = std::chrono::steady_clock::time_point;
using Duree = std::chrono::steady_clock::duration;

inline constexpr std::chrono::seconds GRACE_DEMARRAGE{60};
inline constexpr std::chrono::seconds INACTIVITE_MAX{20};
inline constexpr std::chrono::seconds TIC_SURVEILLANCE{1};
inline constexpr std::chrono::milliseconds TIC_ATTENTE_PAGE{200};

// Injected so that the minute-long rules can be tested without waiting.
class Horloge {
 public:
  virtual ~Horloge() = default;
  virtual Instant maintenant() = 0;
  virtual void attendreJusqua(Instant quand) = 0;
};

class HorlogeSysteme : public Horloge {
 public:
  Instant maintenant() override;
  void attendreJusqua(Instant quand) override;
};

// The liveness record; every access takes its lock.
class Vivacite {
 public:
  explicit Vivacite(Horloge& horloge);

  void ouvrirFlux();
  void fermerFlux();
  // Idleness starts counting only after the grace delay from now.
  void accorderGrace();
  int connexions();
  // One tick of the watch: an open stream means no idleness at all.
  Duree inactivite();

 private:
  Horloge& horloge_;
  std::mutex verrou_;
  int connexions_ = 0;
  Instant derniereVie_;
};

// Returns when the host should end.
void surveiller(Vivacite& vie, Horloge& horloge, const std::function<bool()>& majEnCours);
// True as soon as a heartbeat stream is open, false when the limit passes first.
bool attendrePage(Vivacite& vie, Horloge& horloge, Duree limite);
