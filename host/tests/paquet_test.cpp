/*
 * Checks the unpacking of a downloaded package, from the path given to an entry name, through the
 * writing of one file with its permissions, to the extraction of a whole zip. Tests that touch the
 * disk work in a temporary folder, on archives built by ecrireZip. Some narrow the process's
 * file-creation mask to show that the final permissions do not depend on it. ecrireFichier and
 * extraireZip return an optional error, so ASSERT_FALSE on their result means success.
 */
#include "paquet.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "archive.h"
#include "langues.h"

namespace {

namespace fs = std::filesystem;

// lstat describes a link itself and not its target. The mask 07777 drops the file type but keeps
// the set-id and sticky bits, so an unwanted one would show in a comparison.
mode_t permissions(const fs::path& chemin) {
  struct stat etat {};
  ::lstat(chemin.c_str(), &etat);
  return etat.st_mode & 07777;
}

// A missing file and an empty one both give an empty string.
std::string contenu(const fs::path& chemin) {
  std::stringstream s;
  s << std::ifstream(chemin).rdbuf();
  return s.str();
}

// Everything under a folder, as relative paths.
std::vector<std::string> arbre(const fs::path& dossier) {
  std::vector<std::string> chemins;
  for (const auto& e : fs::recursive_directory_iterator(dossier)) chemins.push_back(fs::relative(e.path(), dossier));
  // Directory iteration has no fixed order, so the list is sorted before it can be compared.
  std::sort(chemins.begin(), chemins.end());
  return chemins;
}

// The file-creation mask for the time of a test.
class Masque {
 public:
  // umask sets the new mask and returns the old one, which the destructor puts back. The mask
  // belongs to the whole process, so files created by other code in the meantime get it too.
  explicit Masque(mode_t m) : ancien_(::umask(m)) {}
  ~Masque() { ::umask(ancien_); }

 private:
  mode_t ancien_;
};

// The name is joined to the destination and normalised as text, and the result must lie strictly
// below it. "../attente/x" leaves and comes back, so it passes. "../attente2/x" starts with the
// same characters but is another folder, so a bare prefix test would be wrong. Names that end on
// the destination itself, such as "a/..", are refused. A leading slash is dropped and a backslash
// is an ordinary character.
TEST(CheminSur, ResteDansLaDestination) {
  struct Cas {
    std::string nom;
    std::string attendu;  // empty when refused
  };
  const Cas cas[] = {
      {"TableurGrivo.app/Contents/MacOS/TableurGrivo", "/d/attente/TableurGrivo.app/Contents/MacOS/TableurGrivo"},
      {"TableurGrivo.app/", "/d/attente/TableurGrivo.app"},
      {"a/./b//c", "/d/attente/a/b/c"},
      {"a/../b", "/d/attente/b"},
      {"/etc/passwd", "/d/attente/etc/passwd"},
      {"..\\x", "/d/attente/..\\x"},
      {"../x", ""},
      {"a/../../x", ""},
      {"../attente/x", "/d/attente/x"},
      {"../attente2/x", ""},
      {"..", ""},
      {".", ""},
      {"", ""},
      {"a/..", ""},
      {"/", ""},
  };
  for (const auto& c : cas) {
    auto r = cheminSur("/d/attente", c.nom);
    if (c.attendu.empty()) {
      ASSERT_FALSE(r) << c.nom;
      EXPECT_EQ(r.erreur().texte, "nom de fichier refusé dans le paquet : " + c.nom);
    } else {
      ASSERT_TRUE(r) << c.nom;
      EXPECT_EQ(r->string(), c.attendu) << c.nom;
    }
  }
}

// Under mask 077 a file created with 0755 would end up as 0700. Exact results therefore need the
// permissions set apart from creation.
TEST(EcrireFichier, PermissionsExactesMalgreLeMasque) {
  Masque masque(077);
  DossierTemporaire d;
  for (mode_t voulu : {mode_t(0755), mode_t(0644), mode_t(0700), mode_t(0777)}) {
    fs::path f = d.chemin() / ("f" + std::to_string(voulu));
    std::string donnees = "abc";
    bool lu = false;
    // A source fills the buffer and returns the number of bytes, and 0 marks the end. The flag
    // makes the second call return 0, without which the copy would have no end.
    SourceDonnees source = [&](std::span<char> tampon) -> Resultat<std::size_t> {
      if (lu) return std::size_t{0};
      lu = true;
      std::copy(donnees.begin(), donnees.end(), tampon.begin());
      return donnees.size();
    };
    ASSERT_FALSE(ecrireFichier(f, source, voulu));
    EXPECT_EQ(permissions(f), voulu);
    EXPECT_EQ(contenu(f), "abc");
  }
}

// The source's error comes back with its text unchanged.
TEST(EcrireFichier, UneErreurDeLaSourceEstRendue) {
  DossierTemporaire d;
  SourceDonnees source = [](std::span<char>) -> Resultat<std::size_t> { return Erreur{"CRC error"}; };
  auto echec = ecrireFichier(d.chemin() / "f", source, 0644);
  ASSERT_TRUE(echec);
  EXPECT_EQ(echec->texte, "CRC error");
}

// For Unix entries the mode sits in the upper 16 bits of the attributes. Only the nine permission
// bits are kept, so 04755 gives 0755, and when they are all zero the result is 0644. DOS
// attributes carry no Unix mode and give 0644 as well.
TEST(PermissionsEntree, NeufBitsOu0644) {
  EXPECT_EQ(permissionsEntree(ZIP_OPSYS_UNIX, (S_IFREG | 0755) << 16), 0755u);
  EXPECT_EQ(permissionsEntree(ZIP_OPSYS_UNIX, (S_IFREG | 04755) << 16), 0755u);
  EXPECT_EQ(permissionsEntree(ZIP_OPSYS_UNIX, S_IFREG << 16), 0644u);
  EXPECT_EQ(permissionsEntree(ZIP_OPSYS_DOS, 0x20), 0644u);
}

// The MacOS folder has no entry of its own, so extraction has to create missing parents.
// Info.plist has a file type but no permission bits and falls back to 0644.
TEST(ExtraireZip, DossiersFichiersEtPermissions) {
  Masque masque(077);
  DossierTemporaire d;
  ecrireZip(d.chemin() / "p.zip", {
                                       {"TableurGrivo.app/", "", S_IFDIR | 0755},
                                       {"TableurGrivo.app/Contents/MacOS/TableurGrivo", "programme", S_IFREG | 0755},
                                       {"TableurGrivo.app/Contents/Info.plist", "<plist/>", S_IFREG},
                                       {"TableurGrivo.app/Contents/lien", "MacOS/TableurGrivo", S_IFLNK | 0777},
                                       {"TableurGrivo.app/Contents/dos.txt", "dos", 0, ZIP_OPSYS_DOS},
                                   });
  fs::path dest = d.chemin() / "attente";
  fs::create_directory(dest);
  ASSERT_FALSE(extraireZip(d.chemin() / "p.zip", dest));
  fs::path app = dest / "TableurGrivo.app" / "Contents";
  EXPECT_EQ(permissions(app / "MacOS" / "TableurGrivo"), 0755u);
  EXPECT_EQ(contenu(app / "MacOS" / "TableurGrivo"), "programme");
  EXPECT_EQ(permissions(app / "Info.plist"), 0644u);
  EXPECT_EQ(permissions(app / "dos.txt"), 0644u);
  // A link in the package becomes a plain file holding its target's name.
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(app / "lien")));
  EXPECT_EQ(contenu(app / "lien"), "MacOS/TableurGrivo");
}

// Entries are handled in archive order. What came before the refused name stays on disk, and
// nothing after it is written, so the caller is left with a partly filled folder.
TEST(ExtraireZip, UnNomQuiSortArreteTout) {
  DossierTemporaire d;
  ecrireZip(d.chemin() / "p.zip", {
                                       {"TableurGrivo.app/avant", "1"},
                                       {"../dehors", "2"},
                                       {"TableurGrivo.app/apres", "3"},
                                   });
  fs::path dest = d.chemin() / "attente";
  fs::create_directory(dest);
  auto echec = extraireZip(d.chemin() / "p.zip", dest);
  ASSERT_TRUE(echec);
  EXPECT_EQ(echec->texte, "nom de fichier refusé dans le paquet : ../dehors");
  EXPECT_FALSE(fs::exists(d.chemin() / "dehors"));
  EXPECT_EQ(arbre(dest), (std::vector<std::string>{"TableurGrivo.app", "TableurGrivo.app/avant"}));
}

// A file that is no zip and a file that does not exist give the same opening words, followed by a
// detail that is not checked here.
TEST(ExtraireZip, ArchiveIllisible) {
  changerLangue("en");
  DossierTemporaire d;
  std::ofstream(d.chemin() / "p.zip") << "ceci n'est pas une archive";
  auto echec = extraireZip(d.chemin() / "p.zip", d.chemin());
  ASSERT_TRUE(echec);
  EXPECT_TRUE(echec->texte.starts_with("package cannot be read: ")) << echec->texte;
  auto absent = extraireZip(d.chemin() / "absent.zip", d.chemin());
  ASSERT_TRUE(absent);
  EXPECT_TRUE(absent->texte.starts_with("package cannot be read: ")) << absent->texte;
}

// A zip keeps its table of entries at the end, so cutting the file in half loses it.
TEST(ExtraireZip, ArchiveTronquee) {
  DossierTemporaire d;
  ecrireZip(d.chemin() / "p.zip", {{"TableurGrivo.app/f", std::string(200000, 'x')}});
  fs::resize_file(d.chemin() / "p.zip", fs::file_size(d.chemin() / "p.zip") / 2);
  fs::path dest = d.chemin() / "attente";
  fs::create_directory(dest);
  auto echec = extraireZip(d.chemin() / "p.zip", dest);
  ASSERT_TRUE(echec);
  EXPECT_TRUE(echec->texte.starts_with("paquet illisible : ")) << echec->texte;
}

}  // namespace
