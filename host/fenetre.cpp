/*
 * Chooses the command that shows the page and starts it. commandeMac and commandeLinux only
 * choose: they learn what is installed through the function they are given, so they touch no file
 * themselves. ouvrirFenetre leaves the choice and the start to ouvrirFenetreSysteme, and logs a
 * failure instead of passing it on.
 */
#include "fenetre.h"

#include <unistd.h>

#include <array>
#include <filesystem>

#include "journal.h"
#include "plateforme.h"

namespace {

constexpr std::string_view LARGEUR_HAUTEUR = "--window-size=1400,900";
constexpr std::string_view OPEN = "/usr/bin/open";

constexpr std::array<std::string_view, 5> NAVIGATEURS_MAC = {
    "Google Chrome", "Microsoft Edge", "Brave Browser", "Chromium", "Vivaldi"};

// The same browsers in the same order, under their Linux executable names.
constexpr std::array<std::array<std::string_view, 2>, 5> NAVIGATEURS_LINUX = {{
    {"google-chrome", "google-chrome-stable"},
    {"microsoft-edge", "microsoft-edge-stable"},
    {"brave-browser", "brave"},
    {"chromium", "chromium-browser"},
    {"vivaldi", "vivaldi-stable"},
}};

}  // namespace

std::vector<std::string> argsApp(const std::string& url) {
  return {"--app=" + url, std::string(LARGEUR_HAUTEUR)};
}

Commande commandeMac(const std::string& url, const std::string& maison,
                     const std::function<bool(const std::string&)>& existe) {
  std::vector<std::string> dossiers = {"/Applications"};
  // An empty home would only give "/Applications" a second time.
  if (!maison.empty()) dossiers.push_back(maison + "/Applications");
  // The order of browsers outranks the folder: Chrome in the user's own folder is taken before
  // Edge in /Applications.
  for (auto nom : NAVIGATEURS_MAC) {
    for (const auto& dossier : dossiers) {
      std::string paquet = dossier + "/" + std::string(nom) + ".app";
      if (!existe(paquet)) continue;
      // -n asks for a new instance even when the browser already runs, and what follows --args
      // goes to the browser, not to open.
      std::vector<std::string> args = {"-n", "-a", paquet, "--args"};
      for (auto& a : argsApp(url)) args.push_back(a);
      return {std::string(OPEN), args};
    }
  }
  return {std::string(OPEN), {url}};
}

Commande commandeLinux(const std::string& url,
                       const std::function<std::optional<std::string>(std::string_view)>& trouver) {
  for (const auto& noms : NAVIGATEURS_LINUX) {
    for (auto nom : noms) {
      // Both names of one browser are tried before the next browser, so "google-chrome-stable"
      // comes before "microsoft-edge".
      if (auto chemin = trouver(nom)) return {*chemin, argsApp(url)};
    }
  }
  return {"xdg-open", {url}};
}

std::optional<std::string> chercherExecutable(std::string_view nom, std::string_view path) {
  // With "/usr/bin:bin:/opt" this tries /usr/bin, passes over "bin", tries /opt and then stops, as
  // no colon is left. An empty path gives nothing on the first turn.
  while (true) {
    auto fin = path.find(':');
    std::string_view dossier = path.substr(0, fin);
    // Only absolute folders count: a relative one would depend on where the host was started.
    if (!dossier.empty() && dossier.front() == '/') {
      std::string chemin = std::string(dossier) + "/" + std::string(nom);
      std::error_code ec;
      // With the error code, a missing or unreadable entry counts as not found instead of
      // throwing.
      bool fichier = std::filesystem::is_regular_file(chemin, ec);
      if (fichier && ::access(chemin.c_str(), X_OK) == 0) return chemin;
    }
    if (fin == std::string_view::npos) return std::nullopt;
    path.remove_prefix(fin + 1);
  }
}

void ouvrirFenetre(const std::string& url) {
  if (!variableSysteme("GRIVO_SANS_FENETRE").empty()) {
    journaliser("fenêtre non ouverte : " + url);
    return;
  }
  if (auto echec = ouvrirFenetreSysteme(url)) {
    journaliser("ouverture de la fenêtre : " + echec->texte);
  }
}
