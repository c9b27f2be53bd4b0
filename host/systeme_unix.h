#pragma once
// The POSIX services of the host: detached process start, the secure random
// source, the running program's path, folders and whole writes.
#include <filesystem>
#include <optional>
#include <span>
#include <spawn.h>
#include <string>
#include <string_view>
#include <vector>

#include "erreur.h"

// Marks a start so that the child leads a session of its own, without a
// controlling terminal, and outlives the host.
void detacher(posix_spawnattr_t& attributs);

// Starts a program detached from the host; its end is collected in the
// background so that no finished child lingers.
Echec demarrer(const std::string& programme, const std::vector<std::string>& arguments);

// Two lowercase hexadecimal digits per byte, high nibble first.
std::string hexadecimal(std::span<const unsigned char> octets);
// The per-process token: 16 bytes of the system's secure random source.
std::optional<std::string> aleatoire();

// The running program's absolute path, every symbolic link resolved.
Resultat<std::filesystem::path> cheminExecutable();

// Creates a folder and its missing parents, each with permissions 0755
// (less what the file-creation mask takes away).
Echec creerDossiers(const std::filesystem::path& dossier);

// Writes all of `texte`, resuming after interruptions.
Echec ecrireTout(int fd, std::string_view texte);
