#pragma once
// The page served with its configuration object written in.
#include <string>
#include <string_view>

#include "echange.h"
#include "plateforme.h"

// GRIVO_MAJ_URL when set, else the built-in manifest address.
std::string urlMaj(const Environnement& env);

// GRIVO_CONFIG as JSON, read anew from the environment.
std::string objetConfiguration(const std::string& jeton, const Environnement& env);

// The page with the first configuration marker replaced, never cached.
Reponse servirPage(std::string_view page, const std::string& jeton, const Environnement& env);
