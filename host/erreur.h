#pragma once
// Errors travel as values up to the one place that logs or shows them.
#include <optional>
#include <string>
#include <utility>
#include <variant>

struct Erreur {
  std::string texte;
};

// An operation that gives nothing back reports only its failure.
using Echec = std::optional<Erreur>;

// An operation that gives a value or the reason it could not.
template <class T>
class Resultat {
 public:
  Resultat(T valeur) : contenu_(std::move(valeur)) {}
  Resultat(Erreur erreur) : contenu_(std::move(erreur)) {}

  explicit operator bool() const { return std::holds_alternative<T>(contenu_); }
  T& operator*() { return std::get<T>(contenu_); }
  const T& operator*() const { return std::get<T>(contenu_); }
  T* operator->() { return &std::get<T>(contenu_); }
  const T* operator->() const { return &std::get<T>(contenu_); }
  const Erreur& erreur() const { return std::get<Erreur>(contenu_); }

 private:
  std::variant<T, Erreur> contenu_;
};

// The text of a system error number, in the system's own wording.
std::string texteErreurSysteme(int numero);
