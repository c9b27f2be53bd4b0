#include "installation.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "journal.h"
#include "langues.h"
#include "paquet.h"
#include "programme.h"
#include "systeme_unix.h"

namespace fs = std::filesystem;

namespace {

// Where macOS runs an application that was not moved since its download, read-only.
constexpr std::string_view TRANSLOCATION = "/AppTranslocation/";

std::string modele(const fs::path& dossier, std::string_view prefixe) {
  return (dossier / (std::string(prefixe) + "XXXXXX")).string();
}

// The staging folder next to the bundle, deleted with its content when the
// swap ends, unless the old bundle could not be put back and lies only there.
class DossierAttente {
 public:
  ~DossierAttente() {
    if (garder_) {
      journaliser("mise à jour : l'ancienne version reste dans " + chemin_.string());
      return;
    }
    // What cannot be removed stays behind, hidden; the outcome of the swap stands.
    std::error_code ec;
    if (!chemin_.empty()) fs::remove_all(chemin_, ec);
  }

  Echec creer(const fs::path& dossier) {
    std::string nom = modele(dossier, PREFIXE_ATTENTE);
    if (!::mkdtemp(nom.data())) return Erreur{nom + " : " + texteErreurSysteme(errno)};
    chemin_ = nom;
    return std::nullopt;
  }

  const fs::path& chemin() const { return chemin_; }
  void garder() { garder_ = true; }

 private:
  fs::path chemin_;
  bool garder_ = false;
};

}  // namespace

fs::path programmeDans(const fs::path& bundle, std::string_view nom) {
  return bundle / "Contents" / "MacOS" / nom;
}

Resultat<fs::path> dossierApp(const fs::path& programme) {
  fs::path macos = programme.parent_path();
  fs::path contents = macos.parent_path();
  fs::path bundle = contents.parent_path();
  // Only a real bundle is replaced: another folder that happens to end in
  // .app would be lost with everything in it.
  bool forme = macos.filename() == "MacOS" && contents.filename() == "Contents";
  if (!forme || !bundle.string().ends_with(".app")) {
    return erreurTr("Tableur Grivo doit être lancé depuis TableurGrivo.app");
  }
  if (bundle.string().find(TRANSLOCATION) != std::string::npos) {
    return erreurTr(
        "macOS lance Tableur Grivo depuis un emplacement protégé. Glisse TableurGrivo.app dans le dossier "
        "Applications, ouvre-le depuis là, puis réessaie");
  }
  return bundle;
}

Echec testerEcriture(const fs::path& dossier) {
  std::string nom = modele(dossier, PREFIXE_TEST_ECRITURE);
  int fd = ::mkostemp(nom.data(), O_CLOEXEC);
  if (fd < 0) {
    return erreurTr(
        "le dossier « %s » est protégé en écriture : déplace Tableur Grivo dans un dossier à toi, ouvre-le "
        "depuis là, puis réessaie",
        dossier.string());
  }
  ::close(fd);
  if (::unlink(nom.c_str()) != 0) return Erreur{nom + " : " + texteErreurSysteme(errno)};
  return std::nullopt;
}

Echec renommerChemin(const fs::path& de, const fs::path& vers) {
  if (::rename(de.c_str(), vers.c_str()) != 0) return Erreur{texteErreurSysteme(errno)};
  return std::nullopt;
}

Resultat<fs::path> remplacerApp(const fs::path& paquet, const fs::path& programme, const Renommer& renommer) {
  auto bundle = dossierApp(programme);
  if (!bundle) return bundle.erreur();
  DossierAttente attente;
  if (auto echec = attente.creer(bundle->parent_path())) return *echec;
  if (auto echec = extraireZip(paquet, attente.chemin())) return *echec;
  fs::path nouveau = attente.chemin() / NOM_BUNDLE;
  if (auto echec = verifierProgramme(programmeDans(nouveau))) return *echec;

  fs::path ancienne = attente.chemin() / NOM_ANCIENNE;
  if (auto echec = renommer(*bundle, ancienne)) {
    return erreurTr("impossible de remplacer %s : %v", bundle->string(), echec->texte);
  }
  if (auto echec = renommer(nouveau, *bundle)) {
    if (renommer(ancienne, *bundle)) attente.garder();
    return erreurTr("impossible d'installer la nouvelle version : %v", echec->texte);
  }
  return programmeDans(*bundle);
}
