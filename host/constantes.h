#pragma once
// Fixed values of the host, shared by the server, its guard and a second start.
#include <chrono>
#include <string_view>

// Set by the build from the project version, in version.cpp, so that a program
// of another version can be linked from the same objects.
extern const std::string_view VERSION_HOTE;
inline constexpr unsigned short PORT_FIXE = 47815;
inline constexpr std::string_view ADRESSE_BOUCLE = "127.0.0.1";
inline constexpr std::string_view ARG_APRES_MAJ = "--apres-maj";

// Shared by the ping reply and a second start, which compares it.
inline constexpr std::string_view ID_APPLICATION = "TableurGrivo";
// Sent by a second start in X-Grivo; the guard demands it on the window route.
inline constexpr std::string_view MARQUEUR_FENETRE = "1";

inline constexpr std::string_view URL_MAJ_DEFAUT = "https://maj.tableur-grivo.ca/version.json";
