#pragma once
// The host's JSON writer: compact, members in the order they are added, and
// safe to stand inside a script element of the page.
#include <cstdint>
#include <string>
#include <string_view>

// A JSON string literal, quotes included.
std::string chaineJSON(std::string_view texte);

// Member names of the JSON the host reads match without regard to letter case.
bool memeNom(std::string_view a, std::string_view b);

class ObjetJSON {
 public:
  ObjetJSON& texte(std::string_view cle, std::string_view valeur);
  ObjetJSON& entier(std::string_view cle, std::int64_t valeur);
  ObjetJSON& booleen(std::string_view cle, bool valeur);
  std::string ecrit() const { return membres_ + "}"; }

 private:
  ObjetJSON& membre(std::string_view cle, std::string_view valeurJSON);
  std::string membres_ = "{";
};
