#pragma once
// What differs between the systems the host runs on, as plain decisions.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#if defined(__APPLE__) && defined(__aarch64__)
inline constexpr std::string_view CLE_PLATEFORME = "mac-arm64";
#elif defined(__linux__) && defined(__x86_64__)
inline constexpr std::string_view CLE_PLATEFORME = "linux-x64";
#else
#error "unsupported platform"
#endif

// Reads an environment variable; unset and empty both give "".
using Environnement = std::function<std::string(std::string_view)>;
std::string variableSysteme(std::string_view nom);

// The user's configuration folder, or nothing when the home folder is unknown.
std::optional<std::filesystem::path> dossierConfigurationMac(const Environnement& env);
std::optional<std::filesystem::path> dossierConfigurationLinux(const Environnement& env);
std::optional<std::filesystem::path> dossierConfiguration(const Environnement& env);
