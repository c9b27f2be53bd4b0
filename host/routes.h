#pragma once
// The route table of the loopback interface, behind its guard.
#include <functional>
#include <string>
#include <string_view>

#include "garde.h"
#include "plateforme.h"

// What the routes act on; fixed once the host listens.
struct ContexteRoutes {
  std::string jeton;
  std::string urlPage;
  std::string_view page;
  std::string_view icone;
  Environnement env;
  std::function<void(const std::string&)> ouvrirFenetre;
  // A window request restarts the start-up grace, so the host waits for the new window.
  std::function<void()> accorderGrace;
  // Starts an update unless one is under way.
  std::function<void()> lancerMaj;
};

Gestionnaire routes(ContexteRoutes contexte);
