/*
 * Tests how the program's address becomes the command that opens its window: a known browser in
 * app mode if one is found, otherwise the system's default opener. commandeMac and commandeLinux
 * receive the lookup as a function, so the cases list what is installed without touching the disk.
 * chercherExecutable is the one tested on real files, in a temporary folder.
 */
#include "fenetre.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace {

namespace fs = std::filesystem;
const std::string URL = "http://127.0.0.1:47815/";
const std::vector<std::string> ARGS = {"--app=http://127.0.0.1:47815/", "--window-size=1400,900"};

TEST(ArgsApp, AdresseEtTaille) {
  EXPECT_EQ(argsApp(URL), ARGS);
}

TEST(CommandeMac, ListeAvantDossiers) {
  struct Cas {
    std::string nom;
    std::set<std::string> presents;
    Commande attendue;
  };
  // The option -n asks for a new instance, and what follows --args goes to the browser rather than
  // to open.
  auto avecApp = [](const std::string& paquet) {
    return Commande{"/usr/bin/open", {"-n", "-a", paquet, "--args", ARGS[0], ARGS[1]}};
  };
  // The rank of the browser counts before the folder: a better one in the home folder beats a
  // lesser one in /Applications. For the same browser, /Applications comes first. Without a known
  // one, open gets the bare address and no window options.
  const Cas cas[] = {
      {"Chrome at home beats Edge in /Applications",
       {"/Users/u/Applications/Google Chrome.app", "/Applications/Microsoft Edge.app"},
       avecApp("/Users/u/Applications/Google Chrome.app")},
      {"/Applications before the home folder",
       {"/Users/u/Applications/Brave Browser.app", "/Applications/Brave Browser.app"},
       avecApp("/Applications/Brave Browser.app")},
      {"only Vivaldi", {"/Applications/Vivaldi.app"}, avecApp("/Applications/Vivaldi.app")},
      {"Chromium before Vivaldi", {"/Applications/Vivaldi.app", "/Users/u/Applications/Chromium.app"},
       avecApp("/Users/u/Applications/Chromium.app")},
      {"none: the default browser", {"/Applications/Safari.app"}, {"/usr/bin/open", {URL}}},
  };
  for (const auto& c : cas) {
    auto existe = [&](const std::string& p) { return c.presents.count(p) > 0; };
    EXPECT_EQ(commandeMac(URL, "/Users/u", existe), c.attendue) << c.nom;
  }
}

TEST(CommandeMac, SansDossierPersonnelSeulApplications) {
  // The lookup refuses every path, so all candidates get asked for: five, one per browser. A sixth
  // would mean that a path was built from the empty home folder.
  std::vector<std::string> vus;
  commandeMac(URL, "", [&](const std::string& p) {
    vus.push_back(p);
    return false;
  });
  EXPECT_EQ(vus.size(), 5u);
  EXPECT_EQ(vus.front(), "/Applications/Google Chrome.app");
}

TEST(CommandeLinux, OrdreDesNavigateursEtDeLeursNoms) {
  struct Cas {
    std::string nom;
    std::set<std::string> presents;
    Commande attendue;
  };
  // Here presents holds bare command names. A browser's names are tried in turn before the next
  // browser, and the fallback xdg-open is neither looked up nor given ARGS.
  const Cas cas[] = {
      {"Chrome before Edge", {"microsoft-edge", "google-chrome-stable"}, {"/bin/google-chrome-stable", ARGS}},
      {"first name of a browser first", {"brave", "brave-browser"}, {"/bin/brave-browser", ARGS}},
      {"Chromium's other name", {"chromium-browser", "vivaldi"}, {"/bin/chromium-browser", ARGS}},
      {"only Vivaldi", {"vivaldi-stable"}, {"/bin/vivaldi-stable", ARGS}},
      {"none: xdg-open", {"firefox"}, {"xdg-open", {URL}}},
  };
  for (const auto& c : cas) {
    // The /bin/ prefix shows that the command uses the path found by the lookup and not the bare
    // name.
    auto trouver = [&](std::string_view nom) -> std::optional<std::string> {
      if (!c.presents.count(std::string(nom))) return std::nullopt;
      return "/bin/" + std::string(nom);
    };
    EXPECT_EQ(commandeLinux(URL, trouver), c.attendue) << c.nom;
  }
}

TEST(ChercherExecutable, PremierDossierDuPathQuiLeContient) {
  char modele[] = "/tmp/grivo-path-XXXXXX";
  fs::path racine = ::mkdtemp(modele);
  for (auto d : {"a", "b", "c"}) fs::create_directory(racine / d);
  // chmod sets the mode exactly, whatever the file-creation mask did to the new file.
  auto fichier = [&](const fs::path& p, mode_t mode) {
    std::ofstream(p) << "#!/bin/sh\n";
    ::chmod(p.c_str(), mode);
  };
  fichier(racine / "a" / "chromium", 0644);  // not executable
  fs::create_directory(racine / "a" / "vivaldi");  // a folder
  fichier(racine / "b" / "chromium", 0755);
  fichier(racine / "c" / "chromium", 0755);
  fichier(racine / "c" / "vivaldi", 0755);
  // The relative entry and the empty one between the two colons must not disturb the search. For
  // chromium, folder a has only a file without execute permission, so b wins over c; for vivaldi,
  // a has a folder of that name, so the search goes on to c.
  std::string path = "relatif:" + (racine / "a").string() + "::" + (racine / "b").string() + ":" +
                     (racine / "c").string();
  EXPECT_EQ(chercherExecutable("chromium", path), (racine / "b" / "chromium").string());
  EXPECT_EQ(chercherExecutable("vivaldi", path), (racine / "c" / "vivaldi").string());
  EXPECT_EQ(chercherExecutable("brave", path), std::nullopt);
  // An empty path finds nothing, although the files still exist.
  EXPECT_EQ(chercherExecutable("chromium", ""), std::nullopt);
  fs::remove_all(racine);
}

}  // namespace
