#pragma once
// Unpacking the downloaded package: every entry kept inside the destination,
// regular files only, with the permission rule of the archive.
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string_view>

#include "erreur.h"

// Fills the front of the buffer; 0 at the end of the data.
using SourceDonnees = std::function<Resultat<std::size_t>(std::span<char>)>;

// The path of an archive entry inside `destination`; refused when it climbs
// out of it or names the destination itself.
Resultat<std::filesystem::path> cheminSur(const std::filesystem::path& destination, std::string_view nom);

// Creates or empties the file, copies the source into it, and gives it
// exactly `permissions`, whatever the file-creation mask.
Echec ecrireFichier(const std::filesystem::path& chemin, const SourceDonnees& source, mode_t permissions);

// An entry's nine permission bits as its archive records them for Unix, 0644 when none.
mode_t permissionsEntree(std::uint8_t systeme, std::uint32_t attributs);

Echec extraireZip(const std::filesystem::path& paquet, const std::filesystem::path& destination);
