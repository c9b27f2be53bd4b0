#pragma once
// The update manifest "version.json" on the update site: reading it, the
// rule that decides whether its package address may be used, and the
// comparison of version texts.
#include <chrono>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "erreur.h"

inline constexpr std::chrono::milliseconds LIMITE_MANIFESTE{20000};
inline constexpr std::size_t TAILLE_MAX_MANIFESTE = 1048576;

struct InfosVersion {
  std::string version;
  std::map<std::string, std::string> paquets;
};

// The manifest's first JSON value; member names match in any letter case,
// unknown members are skipped.
Resultat<InfosVersion> lireManifeste(std::string_view texte);

// The package address resolved against the manifest's, when it stays on the
// manifest's host and port and uses https (or both are on 127.0.0.1).
Resultat<std::string> adresseAcceptee(const std::string& manifeste, const std::string& paquet);

struct VersionDisponible {
  std::string version;
  std::map<std::string, std::string> paquets;
  std::string adresse;  // this platform's package, accepted
};

// Reads the manifest at `urlManifeste`; `limite` is shorter only in tests.
Resultat<VersionDisponible> chercherVersion(const std::string& urlManifeste,
                                            std::chrono::milliseconds limite = LIMITE_MANIFESTE);

// True when version text a is newer than b: the first three runs of digits
// compared in turn, a missing run counting 0.
bool plusRecente(std::string_view a, std::string_view b);
