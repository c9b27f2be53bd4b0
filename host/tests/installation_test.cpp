/*
 * Tests the replacement of an installed bundle by a downloaded package, from finding the bundle to
 * moving the new one in. The fixture puts an old bundle and a ZIP side by side in a temporary
 * folder, and remplacerApp can be given a move function that fails at chosen calls. After a
 * failure the old bundle must be back in place with no leftovers, except when the way back fails
 * as well. The language of the messages is global, so tests that compare whole texts set it first.
 */
#include "installation.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "archive.h"
#include "langues.h"
#include "plateforme.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so a missing program shows up as a
// mismatch.
std::string contenu(const fs::path& chemin) {
  std::stringstream s;
  s << std::ifstream(chemin).rdbuf();
  return s.str();
}

// Sorted because directory_iterator gives no fixed order.
std::vector<std::string> noms(const fs::path& dossier) {
  std::vector<std::string> n;
  for (const auto& e : fs::directory_iterator(dossier)) n.push_back(e.path().filename());
  std::sort(n.begin(), n.end());
  return n;
}

TEST(DossierApp, LePaquetDuProgramme) {
  changerLangue("en");
  const std::string horsPaquet = "Tableur Grivo must be started from TableurGrivo.app";
  const std::string protege = "macOS is starting Tableur Grivo from a protected location. Drag TableurGrivo.app to "
                              "the Applications folder, open it from there, then try again";
  struct Cas {
    std::string programme;
    std::string attendu;  // the bundle, or the error
    bool erreur;
  };
  // The program has to sit in Contents/MacOS directly under a folder ending in .app; a .app higher
  // up, or Contents/bin, is not enough. The last path has the right shape but is refused for its
  // AppTranslocation folder.
  const Cas cas[] = {
      {"/Applications/TableurGrivo.app/Contents/MacOS/TableurGrivo", "/Applications/TableurGrivo.app", false},
      {"/Users/a/Tableur Grivo 2.app/Contents/MacOS/TableurGrivo", "/Users/a/Tableur Grivo 2.app", false},
      {"/usr/local/bin/TableurGrivo", horsPaquet, true},
      {"/home/a/projets.app/build/bin/TableurGrivo", horsPaquet, true},
      {"/home/a/TableurGrivo.app/Contents/bin/TableurGrivo", horsPaquet, true},
      {"/private/var/folders/x/T/AppTranslocation/1234/d/TableurGrivo.app/Contents/MacOS/TableurGrivo", protege,
       true},
  };
  for (const auto& c : cas) {
    auto r = dossierApp(c.programme);
    EXPECT_EQ(!r, c.erreur) << c.programme;
    // The result holds either a path or an error, and both are compared as text with attendu.
    EXPECT_EQ(r ? r->string() : r.erreur().texte, c.attendu) << c.programme;
  }
}

TEST(TesterEcriture, NeLaisseRienOuDitQueLeDossierEstProtege) {
  DossierTemporaire d;
  // An Echec is empty on success, so false means that the folder can be written to. The next check
  // sees that the trial left nothing there.
  EXPECT_FALSE(testerEcriture(d.chemin()));
  EXPECT_TRUE(noms(d.chemin()).empty());
  changerLangue("pt");
  // A folder that does not exist gets the same message as a protected one.
  auto echec = testerEcriture(d.chemin() / "absent");
  ASSERT_TRUE(echec);
  EXPECT_EQ(echec->texte, "a pasta “" + (d.chemin() / "absent").string() +
                              "” está protegida contra gravação: mova o Tableur Grivo para uma pasta sua, abra-o de "
                              "lá e tente de novo");
}

// The first bytes of a program of this platform, padded to the smallest accepted size.
std::string programmeValide(const std::string& marque) {
  // The explicit lengths keep the null bytes, at which a plain literal would end. "\x7F" stands
  // apart from "ELF" because E would otherwise be read as a further hexadecimal digit.
  std::string octets = CLE_PLATEFORME == "linux-x64"
                           ? std::string("\x7F" "ELF\x02\x01\x01", 7) + std::string(9, '\0') + std::string("\x03\0\x3E\0", 4)
                           : std::string("\xCF\xFA\xED\xFE\x0C\0\0\x01\0\0\0\0\x02\0\0\0", 16);
  octets += marque;
  octets.resize(1048576, '\0');
  return octets;
}

// An installed bundle next to which packages are unpacked, and a record of
// the moves asked for, any of which can be made to fail.
class Remplacement : public ::testing::Test {
 protected:
  void SetUp() override {
    bundle_ = d_.chemin() / "TableurGrivo.app";
    fs::create_directories(bundle_ / "Contents" / "MacOS");
    // The text that ancienIntact looks for later; the new program never contains it.
    std::ofstream(programme()) << "ancien";
    paquet_ = d_.chemin() / "paquet.zip";
  }

  fs::path programme() const { return programmeDans(bundle_); }

  void paquet(std::vector<EntreeZip> entrees) { ecrireZip(paquet_, entrees); }
  void bonPaquet() {
    paquet({{"TableurGrivo.app/Contents/MacOS/TableurGrivo", programmeValide("nouveau"), S_IFREG | 0755},
            {"TableurGrivo.app/Contents/Info.plist", "<plist/>"}});
  }

  // Fails the n-th move (from 1), or none.
  Renommer renommerSauf(int echoue, int echoueAussi = 0) {
    return [this, echoue, echoueAussi](const fs::path& de, const fs::path& vers) -> Echec {
      ++deplacements_;
      if (deplacements_ == echoue || deplacements_ == echoueAussi) return Erreur{"disque refusé"};
      return renommerChemin(de, vers);
    };
  }

  // The old bundle is where it was, unchanged, and nothing else is left.
  void ancienIntact() {
    EXPECT_EQ(contenu(programme()), "ancien");
    // The package is still listed: remplacerApp leaves it to its caller, while its own staging
    // folder must be gone.
    EXPECT_EQ(noms(d_.chemin()), (std::vector<std::string>{"TableurGrivo.app", "paquet.zip"}));
  }

  DossierTemporaire d_;
  fs::path bundle_, paquet_;
  int deplacements_ = 0;
};

TEST_F(Remplacement, LeNouveauPrendLaPlace) {
  bonPaquet();
  auto r = remplacerApp(paquet_, programme());
  ASSERT_TRUE(r) << r.erreur().texte;
  EXPECT_EQ(*r, programme());
  EXPECT_EQ(contenu(programme()).substr(20, 7), "nouveau");
  EXPECT_TRUE(fs::exists(bundle_ / "Contents" / "Info.plist"));
  EXPECT_EQ(noms(d_.chemin()), (std::vector<std::string>{"TableurGrivo.app", "paquet.zip"}));
}

TEST_F(Remplacement, LeProgrammeGardeSonNomDInstallation) {
  // The installed bundle and its program both have other names than those in the package. The
  // bundle's name is kept but the program takes the package's name, so a caller has to go on with
  // the returned path, not with the one it passed in.
  fs::path autre = d_.chemin() / "Autre.app" / "Contents" / "MacOS" / "Lanceur";
  fs::create_directories(autre.parent_path());
  std::ofstream(autre) << "ancien";
  bonPaquet();
  auto r = remplacerApp(paquet_, autre);
  ASSERT_TRUE(r) << r.erreur().texte;
  EXPECT_EQ(*r, d_.chemin() / "Autre.app" / "Contents" / "MacOS" / "TableurGrivo");
}

TEST_F(Remplacement, UnEchecAChaqueEtapeLaisseLAncien) {
  changerLangue("es");
  struct Cas {
    std::string nom;
    std::vector<EntreeZip> entrees;
    int echecDeplacement;
    std::string debut;  // of the error
  };
  const std::string prog = "TableurGrivo.app/Contents/MacOS/TableurGrivo";
  // Failure 0 marks the cases where the package itself is refused and no move is made to fail.
  // Move 1 sets the old bundle aside and move 2 brings the new one in; when move 2 fails, a third
  // has to bring the old one back.
  const Cas cas[] = {
      {"unreadable package", {}, 0, "no se puede leer el paquete: "},
      {"entry leaving the folder", {{prog, programmeValide("")}, {"../TableurGrivo.app/x", "y"}}, 0,
       "nombre de archivo rechazado en el paquete: ../TableurGrivo.app/x"},
      {"no program", {{"TableurGrivo.app/Contents/Info.plist", "<plist/>"}}, 0,
       "el paquete descargado no contiene el programa"},
      {"program too small", {{prog, "#!/bin/sh\n", S_IFREG | 0755}}, 0,
       "el archivo descargado no es un programa válido"},
      {"old bundle cannot move aside", {{prog, programmeValide(""), S_IFREG | 0755}}, 1,
       "no se puede reemplazar " + bundle_.string() + ": disque refusé"},
      {"new bundle cannot move in", {{prog, programmeValide(""), S_IFREG | 0755}}, 2,
       "no se puede instalar la nueva versión: disque refusé"},
  };
  for (const auto& c : cas) {
    // The counter belongs to the fixture, so without this reset the next case would fail at the
    // wrong move or not at all.
    deplacements_ = 0;
    // A case without entries gets a text file in place of an archive.
    if (c.entrees.empty()) std::ofstream(paquet_) << "pas une archive";
    else paquet(c.entrees);
    auto r = remplacerApp(paquet_, programme(), renommerSauf(c.echecDeplacement));
    ASSERT_FALSE(r) << c.nom;
    EXPECT_TRUE(r.erreur().texte.starts_with(c.debut)) << c.nom << ": " << r.erreur().texte;
    ancienIntact();
    EXPECT_FALSE(fs::exists(d_.chemin() / "x")) << c.nom;
  }
}

TEST_F(Remplacement, SansDossierDAttenteRienNeBouge) {
  bonPaquet();
  // The parent folder of this bundle does not exist, so no staging folder can be made next to it;
  // the error has to name the place.
  fs::path ailleurs = d_.chemin() / "absent" / "TableurGrivo.app" / "Contents" / "MacOS" / "TableurGrivo";
  auto r = remplacerApp(paquet_, ailleurs);
  ASSERT_FALSE(r);
  EXPECT_NE(r.erreur().texte.find("absent"), std::string::npos) << r.erreur().texte;
  ancienIntact();
}

// When even the way back fails, the old bundle is the only copy left: it is
// kept in the staging folder rather than deleted with it.
TEST_F(Remplacement, SiLeRetourEchoueAussiLAncienEstGarde) {
  bonPaquet();
  // Move 2, the new bundle coming in, fails, and so does move 3, the old one going back.
  auto r = remplacerApp(paquet_, programme(), renommerSauf(2, 3));
  ASSERT_FALSE(r);
  EXPECT_FALSE(fs::exists(bundle_));
  std::vector<fs::path> gardes;
  for (const auto& e : fs::directory_iterator(d_.chemin())) {
    // The full name of the staging folder is not known here, so it is found by its prefix.
    if (e.path().filename().string().starts_with(PREFIXE_ATTENTE)) gardes.push_back(e.path());
  }
  ASSERT_EQ(gardes.size(), 1u);
  EXPECT_EQ(contenu(programmeDans(gardes[0] / NOM_ANCIENNE)), "ancien");
}

}  // namespace
