#pragma once
// The running program's bundle and its replacement by the downloaded one,
// with a roll-back: the old bundle stays in place until the new one is
// unpacked and checked, and comes back when the new one cannot move in.
#include <filesystem>
#include <functional>
#include <string_view>

#include "erreur.h"

inline constexpr std::string_view NOM_BUNDLE = "TableurGrivo.app";
inline constexpr std::string_view NOM_PROGRAMME = "TableurGrivo";
inline constexpr std::string_view PREFIXE_TEST_ECRITURE = ".grivo-test-";
inline constexpr std::string_view PREFIXE_ATTENTE = ".TableurGrivo-maj-";
inline constexpr std::string_view NOM_ANCIENNE = "ancienne.app";

// The program inside a bundle: Contents/MacOS/<name>.
std::filesystem::path programmeDans(const std::filesystem::path& bundle, std::string_view nom = NOM_PROGRAMME);

// The bundle folder the program lies in.
Resultat<std::filesystem::path> dossierApp(const std::filesystem::path& programme);

// Whether a file can be made in the folder.
Echec testerEcriture(const std::filesystem::path& dossier);

using Renommer = std::function<Echec(const std::filesystem::path& de, const std::filesystem::path& vers)>;
Echec renommerChemin(const std::filesystem::path& de, const std::filesystem::path& vers);

// Unpacks the package next to the program's bundle, checks the new program
// and swaps the bundles; gives the new program's path. `renommer` is replaced
// only by tests, to make each move fail.
Resultat<std::filesystem::path> remplacerApp(const std::filesystem::path& paquet,
                                             const std::filesystem::path& programme,
                                             const Renommer& renommer = renommerChemin);
