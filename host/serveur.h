#pragma once
// The loopback HTTP server: one task per connection, the heartbeat streams,
// and the listening socket with its fallback to a temporary port.
#include <chrono>
#include <memory>
#include <string>

#include "erreur.h"
#include "garde.h"
#include "vie.h"

// A client has this long to send a request's headers.
inline constexpr std::chrono::seconds LIMITE_LECTURE_ENTETES{10};

class Serveur {
 public:
  Serveur();
  ~Serveur();
  Serveur(const Serveur&) = delete;
  Serveur& operator=(const Serveur&) = delete;

  // The fixed port (tried 40 times 250 ms apart after an update, else once),
  // then a temporary one; an error only when no socket can be had at all.
  Echec ecouter(bool apresMaj);
  // "127.0.0.1:47815": the address actually listened on.
  std::string adresse() const;
  // Serves in the background; heartbeat streams count in `vie`.
  void servir(Gestionnaire gestionnaire, Vivacite& vie);
  // Closes the listening socket and every open connection, heartbeat streams included.
  void fermer();

 private:
  struct Etat;
  std::unique_ptr<Etat> etat_;
};
