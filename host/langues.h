#pragma once
// The only host texts a user sees, the errors of an update, in the language
// of the page that asked for it. Log lines stay French.
#include <concepts>
#include <string>
#include <string_view>
#include <vector>

#include "erreur.h"

// Stores the language sent with an install request, whatever it is.
void changerLangue(std::string langue);

// A French message in `langue`; unchanged when either is unknown.
std::string_view traduire(std::string_view langue, std::string_view cle);
// A French message in the host language, read once.
std::string tr(std::string_view cle);

// Each %s, %v or %d of `texte` replaced in turn by the next argument.
std::string remplir(std::string_view texte, const std::vector<std::string>& arguments);

// An argument as a message shows it: on one line and of a readable length,
// whatever a server or a package put in it.
std::string argumentMessage(std::string_view texte);
template <std::integral N>
std::string argumentMessage(N nombre) {
  return std::to_string(nombre);
}

// The French texts of the table, in its order.
std::vector<std::string_view> clesMessages();

// The error made from a French message, translated, then filled in.
template <class... Arguments>
Erreur erreurTr(std::string_view format, const Arguments&... arguments) {
  return Erreur{remplir(tr(format), {argumentMessage(arguments)...})};
}
