/*
 * Unpacks a zip archive onto the disk entry by entry, stopping at the first error and leaving in
 * place what was already written. An entry's name is first resolved as text against the
 * destination; the entry then becomes a folder, or a file whose bytes are streamed from the
 * archive through a fixed-size buffer. An empty Echec means success all the way up.
 */
#include "paquet.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "langues.h"
#include "systeme_unix.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t TAILLE_TAMPON = 65536;
constexpr mode_t PERMISSIONS_PAR_DEFAUT = 0644;

// "." and ".." resolved by the text alone; a rooted path never climbs above "/".
std::string nettoyer(std::string_view chemin) {
  bool racine = chemin.starts_with('/');
  std::vector<std::string_view> parties;
  while (!chemin.empty()) {
    auto fin = chemin.find('/');
    std::string_view partie = chemin.substr(0, fin);
    chemin = fin == std::string_view::npos ? std::string_view() : chemin.substr(fin + 1);
    if (partie.empty() || partie == ".") continue;
    // A ".." removes the part before it. With nothing left to remove it is dropped from a rooted
    // path and kept in a relative one: "/a/../../b" gives "/b", "a/../../b" gives "../b".
    if (partie != "..") parties.push_back(partie);
    else if (!parties.empty() && parties.back() != "..") parties.pop_back();
    else if (!racine) parties.push_back(partie);
  }
  std::string sortie = racine ? "/" : "";
  for (std::size_t i = 0; i < parties.size(); ++i) {
    if (i > 0) sortie += '/';
    sortie += parties[i];
  }
  return sortie.empty() ? "." : sortie;
}

// The reason comes from errno, so this has to follow the failing system call directly.
Erreur erreurFichier(const fs::path& chemin) {
  return Erreur{chemin.string() + " : " + texteErreurSysteme(errno)};
}

Echec copier(const SourceDonnees& source, int fd) {
  std::vector<char> tampon(TAILLE_TAMPON);
  for (;;) {
    auto lu = source(tampon);
    if (!lu) return lu.erreur();
    if (*lu == 0) return std::nullopt;
    if (auto echec = ecrireTout(fd, std::string_view(tampon.data(), *lu))) return echec;
  }
}

using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;

Echec extraireFichier(zip_t* archive, zip_uint64_t i, const fs::path& cible) {
  // These zeros stand if the attributes cannot be read, and permissionsEntree then gives its
  // default.
  zip_uint8_t systeme = 0;
  zip_uint32_t attributs = 0;
  zip_file_get_external_attributes(archive, i, 0, &systeme, &attributs);
  std::unique_ptr<zip_file_t, decltype(&zip_fclose)> entree(zip_fopen_index(archive, i, 0), zip_fclose);
  if (!entree) return Erreur{zip_strerror(archive)};
  SourceDonnees source = [f = entree.get()](std::span<char> tampon) -> Resultat<std::size_t> {
    zip_int64_t n = zip_fread(f, tampon.data(), tampon.size());
    if (n < 0) return Erreur{zip_file_strerror(f)};
    return static_cast<std::size_t>(n);
  };
  return ecrireFichier(cible, source, permissionsEntree(systeme, attributs));
}

Echec extraireEntree(zip_t* archive, zip_uint64_t i, const fs::path& destination) {
  const char* nom = zip_get_name(archive, i, 0);
  if (!nom) return Erreur{zip_strerror(archive)};
  auto cible = cheminSur(destination, nom);
  if (!cible) return cible.erreur();
  // The raw name is tested because cheminSur drops the trailing slash that marks a folder.
  if (std::string_view(nom).ends_with('/')) return creerDossiers(*cible);
  // An archive need not list a file's folders before the file, or at all.
  if (auto echec = creerDossiers(cible->parent_path())) return echec;
  return extraireFichier(archive, i, *cible);
}

}  // namespace

Resultat<fs::path> cheminSur(const fs::path& destination, std::string_view nom) {
  std::string dossier = nettoyer(destination.string());
  std::string chemin = nettoyer(dossier + "/" + std::string(nom));
  std::string prefixe = dossier == "/" ? dossier : dossier + "/";
  // Comparing with the slash included keeps neighbours out: for "/tmp/a", the name "../ab/x"
  // resolves to "/tmp/ab/x", which does not start with "/tmp/a/". The size test catches the
  // destination "/" itself.
  if (!chemin.starts_with(prefixe) || chemin.size() == prefixe.size()) {
    return erreurTr("nom de fichier refusé dans le paquet : %s", nom);
  }
  return fs::path(chemin);
}

Echec ecrireFichier(const fs::path& chemin, const SourceDonnees& source, mode_t permissions) {
  // O_NOFOLLOW makes the open fail when the file's own name is already a symbolic link.
  int fd = ::open(chemin.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, permissions);
  if (fd < 0) return erreurFichier(chemin);
  Echec echec = copier(source, fd);
  // open leaves an existing file's mode alone and masks a new one's: 0755 under a mask of 027
  // would end as 0750.
  if (!echec && ::fchmod(fd, permissions) != 0) echec = erreurFichier(chemin);
  // close can report a late write error, so it counts too, but an earlier error is kept.
  if (::close(fd) != 0 && !echec) echec = erreurFichier(chemin);
  return echec;
}

mode_t permissionsEntree(std::uint8_t systeme, std::uint32_t attributs) {
  // The Unix mode fills the upper 16 bits: 0x81ED0000 gives 0100755, and the mask leaves 0755,
  // without file type or set-user-ID bits.
  mode_t bits = systeme == ZIP_OPSYS_UNIX ? (attributs >> 16) & 0777 : 0;
  return bits ? bits : PERMISSIONS_PAR_DEFAUT;
}

Echec extraireZip(const fs::path& paquet, const fs::path& destination) {
  int code = 0;
  Archive archive(zip_open(paquet.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code), zip_discard);
  if (!archive) {
    zip_error_t erreur;
    zip_error_init_with_code(&erreur, code);
    std::string texte = zip_error_strerror(&erreur);
    zip_error_fini(&erreur);
    return erreurTr("paquet illisible : %v", texte);
  }
  zip_int64_t nombre = zip_get_num_entries(archive.get(), 0);
  for (zip_int64_t i = 0; i < nombre; ++i) {
    if (auto echec = extraireEntree(archive.get(), static_cast<zip_uint64_t>(i), destination)) return echec;
  }
  return std::nullopt;
}
