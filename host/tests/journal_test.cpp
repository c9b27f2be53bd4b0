/*
 * Tests the journal: the form of one line, and the file the lines are appended to. The fixture
 * gives each test a new root folder and deletes it afterwards; its fichier() spells out the path
 * that Journal is expected to use below the folder passed to ouvrir. An Echec that tests false
 * means the journal was opened.
 */
#include "journal.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <regex>

namespace {

namespace fs = std::filesystem;

TEST(LigneJournal, DateHeureEtMessage) {
  struct Cas {
    std::tm quand;
    std::string attendu;
  };
  std::tm matin{};
  // tm counts years from 1900 and months from 0, so 2026 is stored as 126 and January as 0. The
  // small values of matin also check the padding to two digits.
  matin.tm_year = 2026 - 1900;
  matin.tm_mon = 0;
  matin.tm_mday = 5;
  matin.tm_hour = 9;
  matin.tm_min = 3;
  matin.tm_sec = 7;
  std::tm soir = matin;
  soir.tm_mon = 11;
  soir.tm_mday = 31;
  soir.tm_hour = 23;
  soir.tm_min = 59;
  soir.tm_sec = 59;
  const Cas cas[] = {
      {matin, "2026/01/05 09:03:07 démarre\n"},
      {soir, "2026/12/31 23:59:59 démarre\n"},
  };
  for (const auto& c : cas) EXPECT_EQ(ligneJournal(c.quand, "démarre"), c.attendu);
}

class JournalFichier : public ::testing::Test {
 protected:
  void SetUp() override {
    char modele[] = "/tmp/grivo-journal-XXXXXX";
    racine_ = ::mkdtemp(modele);
  }
  void TearDown() override { fs::remove_all(racine_); }
  fs::path fichier() const { return racine_ / "config" / "TableurGrivo" / "journal.txt"; }
  void remplir(std::uintmax_t taille) {
    // The folders are made here because the file has to exist before ouvrir is called.
    fs::create_directories(fichier().parent_path());
    std::ofstream(fichier()) << std::string(taille, 'x');
  }
  fs::path racine_;
};

TEST_F(JournalFichier, CreeLesDossiersEtAjouteDesLignes) {
  Journal j;
  ASSERT_FALSE(j.ouvrir(racine_ / "config"));
  j.ecrire("un");
  j.ecrire("deux");
  std::ifstream in(fichier());
  std::string tout((std::istreambuf_iterator<char>(in)), {});
  // The lines carry the current time, so only their form can be checked. The whole file must
  // match, which rules out extra lines and a wrong order.
  std::regex forme(R"(\d{4}/\d\d/\d\d \d\d:\d\d:\d\d un\n\d{4}/\d\d/\d\d \d\d:\d\d:\d\d deux\n)");
  EXPECT_TRUE(std::regex_match(tout, forme)) << tout;
  struct stat infos {};
  ASSERT_EQ(::stat(fichier().parent_path().c_str(), &infos), 0);
  // The mask 0777 removes the file type bits, leaving the permissions alone.
  EXPECT_EQ(infos.st_mode & 0777, 0755u);
  ASSERT_EQ(::stat(fichier().c_str(), &infos), 0);
  EXPECT_EQ(infos.st_mode & 0777, 0644u);
}

TEST_F(JournalFichier, UnJournalTropGrosEstRemplace) {
  struct Cas {
    std::uintmax_t avant;
    bool garde;
  };
  // The limit is inclusive: 262144 bytes are kept, one more and the old content goes.
  const Cas cas[] = {{262144, true}, {262145, false}, {0, true}};
  for (const auto& c : cas) {
    remplir(c.avant);
    Journal j;
    ASSERT_FALSE(j.ouvrir(racine_ / "config"));
    j.ecrire("x");
    // The fields have a fixed width, so an all-zero date gives the right length: 22 bytes for this
    // message. The three files should end at 262166, 22 and 22.
    std::uintmax_t ligne = ligneJournal(std::tm{}, "x").size();
    EXPECT_EQ(fs::file_size(fichier()), (c.garde ? c.avant : 0) + ligne) << c.avant;
  }
}

TEST_F(JournalFichier, DossierImpossibleDonneUneErreur) {
  // An ordinary file stands where the configuration folder should be, so no folder can be made
  // below it.
  std::ofstream(racine_ / "fichier") << "pas un dossier";
  Journal j;
  EXPECT_TRUE(j.ouvrir(racine_ / "fichier"));
}

}  // namespace
