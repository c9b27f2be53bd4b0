/*
 * Decides whether a request reaches the routes. The handler from proteger runs refus first and
 * calls the next handler only when refus gives no reply. refus decodes the path, checks the Host
 * name, then asks for the marker or the token that the path requires; the first test that fails
 * sets the reply.
 */
#include "garde.h"

#include "constantes.h"

namespace {

const std::pair<std::string, std::string> INSEPARABLE;

int valeurHex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool contient(std::string_view t, char c) {
  return t.find(c) != std::string_view::npos;
}

std::optional<Reponse> refus(const Requete& r, std::string_view jeton) {
  auto [brut, requete] = cheminEtRequete(r.cible);
  // The path is compared in decoded form, so "/grivo/%76ie" meets the same token test as
  // "/grivo/vie".
  auto chemin = decoderPourcent(brut, false);
  if (!chemin) return reponseTexte(400, "requête illisible");

  // A missing Host becomes an empty text, which cannot be split, so its name is empty and gets
  // 403. A Host without a colon ends the same way.
  auto [nom, port] = separerHote(r.host.value_or(""));
  if (nom != "127.0.0.1" && nom != "localhost") return reponseTexte(403, "adresse refusée");
  if (*chemin == "/grivo/fenetre") {
    // An absent header compares unequal to the marker, so it is refused too.
    if (r.xGrivo != MARQUEUR_FENETRE) return reponseTexte(403, "refusé");
  } else if (chemin->starts_with("/grivo/maj/")) {
    if (!r.xGrivoJeton || !jetonEgal(*r.xGrivoJeton, jeton)) return reponseTexte(403, "refusé");
  } else if (*chemin == "/grivo/vie") {
    auto propose = premiereValeur(requete, "jeton");
    if (!propose || !jetonEgal(*propose, jeton)) return reponseTexte(403, "refusé");
  }
  return std::nullopt;
}

}  // namespace

std::pair<std::string, std::string> separerHote(std::string_view v) {
  auto dernier = v.rfind(':');
  if (dernier == std::string_view::npos) return INSEPARABLE;
  std::string_view nom;
  if (v.starts_with('[')) {
    auto fin = v.find(']');
    // The last colon must directly follow the bracket: "[::1]:80" gives "::1" and "80", while in
    // "[::1]" the last colon lies inside the address.
    if (fin == std::string_view::npos || fin + 1 != dernier) return INSEPARABLE;
    nom = v.substr(1, fin - 1);
  } else {
    nom = v.substr(0, dernier);
    if (contient(nom, ':') || contient(nom, '[') || contient(nom, ']')) return INSEPARABLE;
  }
  std::string_view port = v.substr(dernier + 1);
  if (contient(nom, '[') || contient(port, ']')) return INSEPARABLE;
  return {std::string(nom), std::string(port)};
}

std::optional<std::string> decoderPourcent(std::string_view texte, bool requete) {
  std::string sortie;
  for (std::size_t i = 0; i < texte.size(); ++i) {
    char c = texte[i];
    if (c == '%') {
      // Two more characters must follow the percent sign: "%41" passes and gives 4 * 16 + 1 = 65,
      // "A", while "%4" fails.
      if (i + 2 >= texte.size()) return std::nullopt;
      int fort = valeurHex(texte[i + 1]), faible = valeurHex(texte[i + 2]);
      if (fort < 0 || faible < 0) return std::nullopt;
      sortie += static_cast<char>(fort * 16 + faible);
      i += 2;
    } else {
      sortie += (requete && c == '+') ? ' ' : c;
    }
  }
  return sortie;
}

std::pair<std::string_view, std::string_view> cheminEtRequete(std::string_view cible) {
  auto q = cible.find('?');
  if (q == std::string_view::npos) return {cible, {}};
  return {cible.substr(0, q), cible.substr(q + 1)};
}

std::optional<std::string> premiereValeur(std::string_view requete, std::string_view cle) {
  while (!requete.empty()) {
    auto fin = requete.find('&');
    std::string_view paire = requete.substr(0, fin);
    requete = fin == std::string_view::npos ? std::string_view{} : requete.substr(fin + 1);
    auto egal = paire.find('=');
    auto nom = decoderPourcent(paire.substr(0, egal), true);
    // A pair that cannot be decoded is passed over, not fatal: for "jeton", the query
    // "jeton=%zz&jeton=x" gives "x".
    if (!nom || *nom != cle) continue;
    // A name without "=" is present with an empty value, which differs from the nothing given for
    // an absent name.
    if (egal == std::string_view::npos) return std::string{};
    if (auto valeur = decoderPourcent(paire.substr(egal + 1), true)) return valeur;
  }
  return std::nullopt;
}

bool jetonEgal(std::string_view propose, std::string_view jeton) {
  if (propose.size() != jeton.size()) return false;
  unsigned char difference = 0;
  for (std::size_t i = 0; i < jeton.size(); ++i) {
    // Differences pile up in one byte and the loop has no early exit, so an early mismatch takes
    // as long as a late one.
    difference |= static_cast<unsigned char>(propose[i] ^ jeton[i]);
  }
  return difference == 0;
}

Gestionnaire proteger(std::string jeton, Gestionnaire suivant) {
  // The handler owns its token and the next handler, so it can outlive this call.
  return [jeton = std::move(jeton), suivant = std::move(suivant)](const Requete& r) {
    if (auto reponse = refus(r, jeton)) return *reponse;
    return suivant(r);
  };
}
