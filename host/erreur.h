#pragma once
// Errors travel as values up to the one place that logs them.
#include <optional>
#include <string>

struct Erreur {
  std::string texte;
};

// An operation that gives nothing back reports only its failure.
using Echec = std::optional<Erreur>;

// The text of a system error number, in the system's own wording.
std::string texteErreurSysteme(int numero);
