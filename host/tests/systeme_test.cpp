/*
 * Checks the helpers that tie the host to its system: random hexadecimal strings, detached launch,
 * configuration folder, platform key, reading of a ping reply and the update state. Several tests
 * walk a table of cases and print the failing input. Environment variables come from a lambda, so
 * the real environment plays no part. The launch test runs a real shell, and the update test
 * changes state that outlives it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>

#include "etat_maj.h"
#include "instance.h"
#include "plateforme.h"
#include "systeme_unix.h"

namespace {

namespace fs = std::filesystem;

TEST(Aleatoire, TrenteDeuxChiffresHexadecimauxNeufsAChaqueFois) {
  // The bytes 0x00 and 0x0f show that leading zeros are kept: each byte gives exactly two digits.
  const unsigned char octets[] = {0x00, 0x0f, 0xa5, 0xff};
  EXPECT_EQ(hexadecimal(octets), "000fa5ff");
  auto a = aleatoire(), b = aleatoire();
  ASSERT_TRUE(a && b);
  EXPECT_TRUE(std::regex_match(*a, std::regex("[0-9a-f]{32}"))) << *a;
  EXPECT_NE(*a, *b);
}

TEST(Demarrer, LanceDetacheEtSignaleUnProgrammeAbsent) {
  // mkdtemp replaces the X characters in place, so this must be a writable array.
  char modele[] = "/tmp/grivo-demarrer-XXXXXX";
  fs::path dossier = ::mkdtemp(modele);
  fs::path trace = dossier / "trace";
  // The child writes its session id and its own pid: detached means it leads its session.
  ASSERT_FALSE(demarrer("/bin/sh", {"-c", "ps -o sid= -p $$ > \"$1.tmp\"; echo $$ >> \"$1.tmp\"; mv \"$1.tmp\" \"$1\"",
                                    "sh", trace.string()}));
  // The shell fills trace.tmp and then renames it, so once trace exists both numbers are in it.
  // The wait lasts at most 100 × 20 ms, two seconds.
  for (int i = 0; i < 100 && !fs::exists(trace); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::ifstream in(trace);
  long sid = 0, pid = 0;
  in >> sid >> pid;
  // Without this check a missing trace would leave both numbers at 0 and the equality below would
  // pass.
  EXPECT_GT(pid, 0);
  EXPECT_EQ(sid, pid);
  EXPECT_NE(sid, static_cast<long>(::getsid(0)));

  auto echec = demarrer((dossier / "absent").string(), {});
  ASSERT_TRUE(echec);
  EXPECT_NE(echec->texte.find("absent"), std::string::npos);
  fs::remove_all(dossier);
}

TEST(DossierConfiguration, SelonLeSysteme) {
  struct Cas {
    std::string home, xdg;
    std::optional<fs::path> surLinux, surMac;
  };
  // On Linux a non-empty XDG_CONFIG_HOME replaces the whole path and is enough without HOME; on
  // Mac only HOME counts. An empty string stands for an unset variable.
  const Cas cas[] = {
      {"/home/u", "", "/home/u/.config", "/home/u/Library/Application Support"},
      {"/home/u", "/x/conf", "/x/conf", "/home/u/Library/Application Support"},
      {"", "/x/conf", "/x/conf", std::nullopt},
      {"", "", std::nullopt, std::nullopt},
  };
  for (const auto& c : cas) {
    Environnement env = [&](std::string_view nom) {
      return nom == "HOME" ? c.home : nom == "XDG_CONFIG_HOME" ? c.xdg : std::string();
    };
    EXPECT_EQ(dossierConfigurationLinux(env), c.surLinux) << c.home << "|" << c.xdg;
    EXPECT_EQ(dossierConfigurationMac(env), c.surMac) << c.home << "|" << c.xdg;
  }
}

TEST(ClePlateforme, SelonLeSystemeEtLeProcesseur) {
  EXPECT_EQ(clePlateforme(Systeme::MacOS, Processeur::Arm64), "mac-arm64");
  EXPECT_EQ(clePlateforme(Systeme::Linux, Processeur::X86_64), "linux-x64");
  EXPECT_EQ(clePlateforme(Systeme::MacOS, Processeur::X86_64), "");
  EXPECT_EQ(clePlateforme(Systeme::Linux, Processeur::Arm64), "");
  EXPECT_EQ(clePlateforme(Systeme::Autre, Processeur::X86_64), "");
}

TEST(ApplicationDuPing, MembreAppSansEgardALaCasse) {
  struct Cas {
    std::string corps, app;
  };
  // Apart from case, the member name must match in full and its value must be a string. Another
  // JSON shape, invalid JSON or an empty body gives an empty name.
  const Cas cas[] = {
      {R"({"app":"TableurGrivo","version":"9.9.9"})", "TableurGrivo"},
      {R"({"APP":"TableurGrivo"})", "TableurGrivo"},
      {R"({"application":"TableurGrivo"})", ""},
      {R"({"app":12})", ""},
      {R"(["app"])", ""},
      {"<html>not json</html>", ""},
      {"", ""},
  };
  for (const auto& c : cas) EXPECT_EQ(applicationDuPing(c.corps), c.app) << c.corps;
}

TEST(MajEnCours, SeulementPendantLesEtapesActives) {
  const std::pair<std::string, bool> cas[] = {
      {"", false}, {"telechargement", true}, {"installation", true}, {"redemarrage", true}, {"erreur", false}};
  EXPECT_FALSE(majEnCours());
  for (const auto& [etape, enCours] : cas) {
    changerEtat([&](EtatMaj& e) { e.etape = etape; });
    EXPECT_EQ(majEnCours(), enCours) << etape;
  }
  // Puts the default state back, since the first check of this test expects no update under way.
  changerEtat([](EtatMaj& e) { e = EtatMaj{}; });
}

}  // namespace
