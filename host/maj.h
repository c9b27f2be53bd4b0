#pragma once
// The update worker: the manifest checked again, the package downloaded and
// installed in place of the running bundle, then the restart into the new
// version. Every failure ends in the update state, in the page's language.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "erreur.h"

// Long enough for the page, which polls the state, to see the restart stage.
inline constexpr std::chrono::milliseconds ATTENTE_AVANT_RELANCE{1500};

// Gives the path of the new program, in place of the old one.
Resultat<std::filesystem::path> installerMaj(const std::string& urlManifeste);

// Starts the new program, which waits for the port and for the page to come back.
void relancer(const std::filesystem::path& programme);

// The whole update; on success `fermerServeur` is called and the process ends.
void travailMaj(const std::string& urlManifeste, const std::function<void()>& fermerServeur);
