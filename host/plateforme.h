#pragma once
// What differs between the systems the host runs on, as plain decisions.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

enum class Systeme { MacOS, Linux, Autre };
enum class Processeur { Arm64, X86_64, Autre };

// The key of a build in the update manifest's package map; empty for a
// build that has no package.
constexpr std::string_view clePlateforme(Systeme systeme, Processeur processeur) {
  if (systeme == Systeme::MacOS && processeur == Processeur::Arm64) return "mac-arm64";
  if (systeme == Systeme::Linux && processeur == Processeur::X86_64) return "linux-x64";
  return "";
}

#if defined(__APPLE__)
inline constexpr Systeme SYSTEME_CONSTRUIT = Systeme::MacOS;
#elif defined(__linux__)
inline constexpr Systeme SYSTEME_CONSTRUIT = Systeme::Linux;
#else
inline constexpr Systeme SYSTEME_CONSTRUIT = Systeme::Autre;
#endif

#if defined(__aarch64__)
inline constexpr Processeur PROCESSEUR_CONSTRUIT = Processeur::Arm64;
#elif defined(__x86_64__)
inline constexpr Processeur PROCESSEUR_CONSTRUIT = Processeur::X86_64;
#else
inline constexpr Processeur PROCESSEUR_CONSTRUIT = Processeur::Autre;
#endif

inline constexpr std::string_view CLE_PLATEFORME = clePlateforme(SYSTEME_CONSTRUIT, PROCESSEUR_CONSTRUIT);
static_assert(!CLE_PLATEFORME.empty(), "no update package exists for this system and processor");

// Reads an environment variable; unset and empty both give "".
using Environnement = std::function<std::string(std::string_view)>;
std::string variableSysteme(std::string_view nom);

// The user's configuration folder, or nothing when the home folder is unknown.
std::optional<std::filesystem::path> dossierConfigurationMac(const Environnement& env);
std::optional<std::filesystem::path> dossierConfigurationLinux(const Environnement& env);
std::optional<std::filesystem::path> dossierConfiguration(const Environnement& env);
