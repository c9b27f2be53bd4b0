#pragma once
// The guard that every request passes before the routes: only the loopback
// names in Host, and the token or the window marker on the sensitive paths.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "echange.h"

using Gestionnaire = std::function<Reponse(const Requete&)>;

// Host name and port of a Host header; both empty when it cannot be split.
std::pair<std::string, std::string> separerHote(std::string_view valeur);

// Percent-decoding; nothing when an escape is malformed. In a query `+` is a space.
std::optional<std::string> decoderPourcent(std::string_view texte, bool requete);

// The path of a request target and its query, still encoded.
std::pair<std::string_view, std::string_view> cheminEtRequete(std::string_view cible);

// The first value of a query parameter, decoded.
std::optional<std::string> premiereValeur(std::string_view requete, std::string_view cle);

// Byte-for-byte equality in a time that does not depend on where they differ.
bool jetonEgal(std::string_view propose, std::string_view jeton);

// Wraps `suivant` in the guard. Requests whose path cannot be decoded get 400.
Gestionnaire proteger(std::string jeton, Gestionnaire suivant);
