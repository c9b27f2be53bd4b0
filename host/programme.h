#pragma once
// The check of a downloaded program before it replaces the running one: a
// file of a real size, executable, and built for this very platform.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "erreur.h"

inline constexpr std::uintmax_t TAILLE_MIN_PROGRAMME = 1048576;

enum class SorteProgramme {
  inconnue,   // no program at all
  etrangere,  // a program for another system or processor
  celleCi,    // a program of the given platform
};

// Up to `n` bytes of the file from `position`; fewer, or none, past its end.
using LireOctets = std::function<std::string(std::uint64_t position, std::size_t n)>;

// What a file is for `plateforme` ("linux-x64": a 64-bit little-endian x86-64
// ELF executable; "mac-arm64": a 64-bit arm64 Mach-O executable, alone or in a
// universal binary).
SorteProgramme sorteProgramme(std::string_view plateforme, const LireOctets& lire);

Echec verifierProgramme(const std::filesystem::path& chemin);
