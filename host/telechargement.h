#pragma once
// The package's download into a temporary file, its progress published in
// the update state after every piece.
#include <chrono>
#include <filesystem>
#include <string>

#include "erreur.h"

inline constexpr std::chrono::milliseconds LIMITE_TELECHARGEMENT{600000};
inline constexpr std::string_view PREFIXE_PAQUET = "TableurGrivo-maj-";

// The path of the downloaded file; no file is left behind on failure.
// `limite` is shorter only in tests.
Resultat<std::filesystem::path> telecharger(const std::string& adresse,
                                            std::chrono::milliseconds limite = LIMITE_TELECHARGEMENT);
