/*
 * Fetches the update manifest, reads it and decides whether its package may be downloaded.
 * chercherVersion parses the address, gets the body with lireCorps, hands it to lireManifeste,
 * then has accepter judge the address listed for this platform; the first failure ends the chain.
 * LecteurManifeste works on parse events, where its depth counter and current member tell what a
 * value means. plusRecente is separate and compares versions as numbers, however long their digits
 * run.
 */
#include "manifeste.h"

#include <array>
#include <cctype>
#include <nlohmann/json.hpp>

#include "adresse.h"
#include "client_http.h"
#include "json.h"
#include "langues.h"
#include "plateforme.h"

namespace {

using json = nlohmann::json;

// Takes "version" and "paquets" from the stream of parse events, without
// building the document: its depth and size cost nothing more.
class LecteurManifeste : public nlohmann::json_sax<json> {
 public:
  InfosVersion infos;
  // Empty means success: lireManifeste tests nothing else, so a refusal must set a text here.
  std::string erreur;

  bool null() override { return valeur(Sorte::nul, nullptr); }
  bool boolean(bool) override { return valeur(Sorte::autre, nullptr); }
  bool number_integer(number_integer_t) override { return valeur(Sorte::autre, nullptr); }
  bool number_unsigned(number_unsigned_t) override { return valeur(Sorte::autre, nullptr); }
  bool number_float(number_float_t, const string_t&) override { return valeur(Sorte::autre, nullptr); }
  bool string(string_t& texte) override { return valeur(Sorte::texte, &texte); }
  bool binary(binary_t&) override { return valeur(Sorte::autre, nullptr); }
  bool start_object(std::size_t) override { return ouvrir(Sorte::objet); }
  bool start_array(std::size_t) override { return ouvrir(Sorte::tableau); }
  bool end_object() override { return fermer(); }
  bool end_array() override { return fermer(); }

  bool key(string_t& cle) override {
    // Set again for each key of the outer object, so after an unknown member the value that
    // follows is ignored.
    if (profondeur_ == 1) membre_ = memeNom(cle, "version") ? Membre::version
                                  : memeNom(cle, "paquets") ? Membre::paquets
                                                            : Membre::autre;
    if (profondeur_ == 2 && dansPaquets_) cle_ = cle;
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    erreur = e.what();
    return false;
  }

 private:
  enum class Sorte { nul, texte, autre, objet, tableau };
  enum class Membre { autre, version, paquets };

  bool refuser(std::string texte) {
    erreur = std::move(texte);
    return false;
  }

  // Every value, containers included, before their content.
  bool valeur(Sorte sorte, const std::string* texte) {
    if (profondeur_ == 0 && sorte != Sorte::objet && sorte != Sorte::nul) {
      return refuser("the document is not a JSON object");
    }
    if (profondeur_ == 1 && membre_ == Membre::version) {
      // null leaves the version as it was; when the member is repeated, the last string wins.
      if (sorte == Sorte::texte) infos.version = *texte;
      else if (sorte != Sorte::nul) return refuser("\"version\" is not a string");
    }
    if (profondeur_ == 1 && membre_ == Membre::paquets) {
      // A second packages object replaces the first instead of merging with it; null keeps what
      // was already read.
      if (sorte == Sorte::objet) infos.paquets.clear();
      else if (sorte != Sorte::nul) return refuser("\"paquets\" is not an object");
      dansPaquets_ = sorte == Sorte::objet;
    }
    if (profondeur_ == 2 && dansPaquets_) {
      // An object or array inside the packages is refused here, before the depth can reach 3. null
      // is stored as an empty address, which chercherVersion treats as no package.
      if (sorte != Sorte::texte && sorte != Sorte::nul) return refuser("a package address is not a string");
      infos.paquets[cle_] = texte ? *texte : "";
    }
    return true;
  }

  bool ouvrir(Sorte sorte) {
    // Must run before the depth changes: valeur judges a container at the level where it stands,
    // so the outer object is seen at 0 and its members at 1.
    if (!valeur(sorte, nullptr)) return false;
    ++profondeur_;
    return true;
  }

  bool fermer() {
    --profondeur_;
    // Back at depth 1 the packages object is over. If the flag stayed set, the content of a later
    // unknown object would be taken for package addresses.
    if (profondeur_ == 1) dansPaquets_ = false;
    return true;
  }

  int profondeur_ = 0;
  Membre membre_ = Membre::autre;
  bool dansPaquets_ = false;
  std::string cle_;
};

std::string nanosecondes() {
  auto depuis1970 = std::chrono::system_clock::now().time_since_epoch();
  return std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(depuis1970).count());
}

Resultat<std::string> accepter(const Adresse& manifeste, const std::string& paquet) {
  auto resolue = manifeste.resoudre(paquet);
  if (!resolue) return resolue.erreur();
  bool memeHote = resolue->hoteEtPort() == manifeste.hoteEtPort();
  bool boucle = resolue->hote() == "127.0.0.1" && manifeste.hote() == "127.0.0.1";
  if (!memeHote || (resolue->schema() != "https" && !boucle)) {
    return erreurTr("adresse de téléchargement refusée : %s", resolue->texte());
  }
  return resolue->texte();
}

// The body up to the size limit; what lies beyond is never read.
Resultat<std::string> lireCorps(const Adresse& adresse, std::chrono::milliseconds limite) {
  std::string corps;
  DemandeHttp demande{adresse.avecParametre("t=" + nanosecondes()),
                      limite,
                      {"Cache-Control: no-cache"},
                      [](const StatutHttp& s) { return s.code == 200; },
                      [&corps](std::string_view morceau) {
                        // The stored size never exceeds the limit, so the subtraction cannot wrap:
                        // with 1048570 bytes held, 6 of the next 20 are kept and the result is
                        // false.
                        corps.append(morceau.substr(0, TAILLE_MAX_MANIFESTE - corps.size()));
                        return corps.size() < TAILLE_MAX_MANIFESTE;
                      }};
  IssueHttp issue = obtenir(demande);
  std::string hote = adresse.hoteEtPort();
  if (!issue.statut) return erreurTr("impossible de joindre %s. Vérifie ta connexion Internet", hote);
  if (issue.statut->code != 200) return erreurTr("%s répond « %s »", hote, issue.statut->ligne);
  if (!issue.erreur.empty()) return erreurTr("version.json illisible : %v", issue.erreur);
  return corps;
}

// The first three runs of digits, without their leading zeros.
std::array<std::string_view, 3> nombres(std::string_view v) {
  std::array<std::string_view, 3> runs{};
  std::size_t n = 0, i = 0;
  auto chiffre = [&](std::size_t k) { return k < v.size() && std::isdigit(static_cast<unsigned char>(v[k])); };
  while (n < runs.size() && i < v.size()) {
    if (!chiffre(i)) {
      ++i;
      continue;
    }
    while (chiffre(i + 1) && v[i] == '0') ++i;
    std::size_t debut = i;
    while (chiffre(i)) ++i;
    // Zero becomes an empty run, the same as a missing one, so "1.0" equals "1". "v1.02.10" gives
    // "1", "2" and "10". The views point into v, which must outlive them.
    runs[n++] = v.substr(debut, i - debut) == "0" ? std::string_view() : v.substr(debut, i - debut);
  }
  return runs;
}

// Decimal texts of any length, compared as numbers.
int comparer(std::string_view a, std::string_view b) {
  // Without leading zeros, more digits means a larger number: "10" beats "9" although it sorts
  // before it as text.
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return a.compare(b);
}

}  // namespace

Resultat<InfosVersion> lireManifeste(std::string_view texte) {
  LecteurManifeste lecteur;
  // Not strict: only the first value counts, whatever follows it.
  json::sax_parse(texte.begin(), texte.end(), &lecteur, json::input_format_t::json, false);
  if (!lecteur.erreur.empty()) return Erreur{lecteur.erreur};
  return lecteur.infos;
}

Resultat<std::string> adresseAcceptee(const std::string& manifeste, const std::string& paquet) {
  auto adresse = Adresse::lire(manifeste);
  if (!adresse) return adresse.erreur();
  return accepter(*adresse, paquet);
}

Resultat<VersionDisponible> chercherVersion(const std::string& urlManifeste, std::chrono::milliseconds limite) {
  auto adresse = Adresse::lire(urlManifeste);
  if (!adresse) return adresse.erreur();
  auto corps = lireCorps(*adresse, limite);
  if (!corps) return corps.erreur();
  auto infos = lireManifeste(*corps);
  if (!infos) return erreurTr("version.json illisible : %v", infos.erreur().texte);
  auto paquet = infos->paquets.find(std::string(CLE_PLATEFORME));
  if (paquet == infos->paquets.end() || paquet->second.empty()) {
    return erreurTr("la version %s n'existe pas encore pour cet ordinateur (%s)", infos->version, CLE_PLATEFORME);
  }
  auto accepte = accepter(*adresse, paquet->second);
  if (!accepte) return accepte.erreur();
  return VersionDisponible{infos->version, std::move(infos->paquets), *accepte};
}

bool plusRecente(std::string_view a, std::string_view b) {
  auto na = nombres(a), nb = nombres(b);
  for (std::size_t i = 0; i < na.size(); ++i) {
    if (int c = comparer(na[i], nb[i])) return c > 0;
  }
  return false;
}
