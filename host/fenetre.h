#pragma once
// Opening the page in a window: a Chromium-family browser in app mode when
// one is installed, else the system's default browser.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "erreur.h"

struct Commande {
  std::string programme;
  std::vector<std::string> arguments;
  bool operator==(const Commande&) const = default;
};

// "--app=<url>" and the window size.
std::vector<std::string> argsApp(const std::string& url);

// macOS: the first bundle that exists, browsers before folders, through
// /usr/bin/open; without one, /usr/bin/open on the address alone.
Commande commandeMac(const std::string& url, const std::string& maison,
                     const std::function<bool(const std::string&)>& existe);

// Linux: the first browser found on PATH, started directly; else xdg-open.
Commande commandeLinux(const std::string& url,
                       const std::function<std::optional<std::string>(std::string_view)>& trouver);

// The full path of an executable file named `nom` in the folders of `path`.
std::optional<std::string> chercherExecutable(std::string_view nom, std::string_view path);

// The system's way of opening a window, one per platform.
Echec ouvrirFenetreSysteme(const std::string& url);

// Opens one window (or only logs the address under GRIVO_SANS_FENETRE);
// failures are logged, never reported.
void ouvrirFenetre(const std::string& url);
