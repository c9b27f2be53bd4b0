/*
 * Streams a package over HTTP into a temporary file and publishes the bytes received in the shared
 * update state. obtenir is given two callbacks: the one for the status creates the file, the one
 * for the pieces appends to it, and each returns false when the transfer must not go on.
 * FichierPaquet owns the file until rendre passes its path to the caller, so an earlier return
 * deletes it.
 */
#include "telechargement.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <utility>

#include "client_http.h"
#include "etat_maj.h"
#include "langues.h"
#include "systeme_unix.h"

namespace fs = std::filesystem;

namespace {

// The temporary file of the package, deleted unless it is handed over whole.
class FichierPaquet {
 public:
  // chemin_ is empty before creer succeeds and after rendre has succeeded; in between, the file is
  // deleted here.
  ~FichierPaquet() {
    if (fd_ >= 0) ::close(fd_);
    if (!chemin_.empty()) ::unlink(chemin_.c_str());
  }

  Echec creer() {
    std::error_code ec;
    fs::path dossier = fs::temp_directory_path(ec);
    if (ec) return Erreur{ec.message()};
    std::string modele = (dossier / (std::string(PREFIXE_PAQUET) + "XXXXXX")).string();
    // mkostemp writes the final name into modele, which is why chemin_ is taken from it
    // afterwards.
    fd_ = ::mkostemp(modele.data(), O_CLOEXEC);
    if (fd_ < 0) return Erreur{modele + " : " + texteErreurSysteme(errno)};
    chemin_ = modele;
    return std::nullopt;
  }

  Echec ajouter(std::string_view morceau) { return ecrireTout(fd_, morceau); }

  Resultat<fs::path> rendre() {
    int fd = fd_;
    // Forgotten before the close, so the destructor cannot close the number a second time. If
    // close reports a late write error, chemin_ is still set and the file is deleted.
    fd_ = -1;
    if (::close(fd) != 0) return Erreur{texteErreurSysteme(errno)};
    return fs::path(std::exchange(chemin_, {}));
  }

 private:
  int fd_ = -1;
  std::string chemin_;
};

}  // namespace

Resultat<fs::path> telecharger(const std::string& adresse, std::chrono::milliseconds limite) {
  FichierPaquet fichier;
  // Lives outside the callbacks so that a disk error is still known once obtenir has returned.
  Echec echecFichier;
  std::int64_t recu = 0;
  DemandeHttp demande{adresse, limite, {},
                      [&](const StatutHttp& s) {
                        if (s.code != 200) return false;
                        changerEtat([&](EtatMaj& e) { e.total = s.longueur; });
                        echecFichier = fichier.creer();
                        return !echecFichier;
                      },
                      [&](std::string_view morceau) {
                        echecFichier = fichier.ajouter(morceau);
                        if (echecFichier) return false;
                        recu += static_cast<std::int64_t>(morceau.size());
                        changerEtat([&](EtatMaj& e) { e.recu = recu; });
                        return true;
                      }};
  IssueHttp issue = obtenir(demande);
  // The order decides the message: a disk error comes first, because it also stops the transfer;
  // then no answer at all, a status other than 200, and last a break after a good status.
  if (echecFichier) return *echecFichier;
  if (!issue.statut) return erreurTr("le téléchargement a échoué : %v", issue.erreur);
  if (issue.statut->code != 200) return erreurTr("le téléchargement a échoué (%s)", issue.statut->ligne);
  if (!issue.erreur.empty()) return erreurTr("le téléchargement a été interrompu : %v", issue.erreur);
  return fichier.rendre();
}
