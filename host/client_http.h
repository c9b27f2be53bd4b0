#pragma once
// GET over http or https for the manifest and the package: one total time
// limit, never a redirect, and the body handed over piece by piece.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The answer's status, once its headers are in.
struct StatutHttp {
  long code = 0;
  std::string ligne;           // the code and its reason text: "404 Not Found"
  std::int64_t longueur = -1;  // the announced body length, -1 when none
};

struct DemandeHttp {
  std::string adresse;
  std::chrono::milliseconds limite;
  std::vector<std::string> entetes;  // "Name: value", besides the User-Agent
  // The body is read only when this gives true.
  std::function<bool(const StatutHttp&)> lireCorps;
  // Each piece of the body; false stops the transfer without a transport error.
  std::function<bool(std::string_view)> morceau;
};

struct IssueHttp {
  std::optional<StatutHttp> statut;  // absent when the transfer failed before the answer
  std::string erreur;                // the transport's failure; empty when the body ended or was stopped
};

IssueHttp obtenir(const DemandeHttp& demande);
