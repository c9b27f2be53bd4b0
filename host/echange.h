#pragma once
// A request as the guard and the routes see it, and the reply they give,
// apart from the HTTP library that carries them.
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct Requete {
  std::string methode;
  std::string cible;  // as sent: path and query, still encoded
  std::optional<std::string> host;
  std::optional<std::string> xGrivo;
  std::optional<std::string> xGrivoJeton;
};

enum class Suite {
  repondre,
  fluxVie,  // the connection becomes a heartbeat stream
};

struct Reponse {
  unsigned statut = 200;
  std::vector<std::pair<std::string, std::string>> entetes;
  std::string corps;
  Suite suite = Suite::repondre;

  const std::string* entete(const std::string& nom) const;
};

// Status 200, the JSON text and a line feed, never cached.
Reponse envoyerJSON(const std::string& json);
// The plain-text form of every refusal and error reply.
Reponse reponseTexte(unsigned statut, const std::string& texte);
