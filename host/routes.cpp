/*
 * Maps request paths to handlers and puts the whole table behind the guard. The context moves into
 * one shared constant object, captured by the handlers that need it, so it lives as long as they
 * do. For a request the table is searched for an equal path, then the method is checked: an
 * unknown path gives 404, a known path with a refused method gives 405.
 */
#include "routes.h"

#include <memory>
#include <vector>

#include "constantes.h"
#include "etat_maj.h"
#include "json.h"
#include "langues.h"
#include "page.h"

namespace {

// A route without a method accepts every method; a GET route also answers HEAD.
struct Route {
  // Views, so the text must outlive the table; the entries below use literals.
  std::string_view chemin;
  std::string_view methode;
  Gestionnaire action;
};

bool accepte(const Route& route, const std::string& methode) {
  if (route.methode.empty() || methode == route.methode) return true;
  return route.methode == "GET" && methode == "HEAD";
}

std::string methodesPermises(const Route& route) {
  return route.methode == "GET" ? "GET, HEAD" : std::string(route.methode);
}

std::vector<Route> table(std::shared_ptr<const ContexteRoutes> c) {
  auto page = [c](const Requete&) { return servirPage(c->page, c->jeton, c->env); };
  return {
      {"/", "", page},
      {"/index.html", "", page},
      {"/icon.png", "",
       [c](const Requete&) {
         return Reponse{200, {{"Content-Type", "image/png"}}, std::string(c->icone)};
       }},
      {"/favicon.ico", "",
       [](const Requete&) { return Reponse{301, {{"Location", "/icon.png"}}, ""}; }},
      {"/grivo/ping", "GET",
       [](const Requete&) {
         return envoyerJSON(ObjetJSON().texte("app", ID_APPLICATION).texte("version", VERSION_HOTE).ecrit());
       }},
      {"/grivo/vie", "GET",
       [](const Requete&) {
         Reponse flux;
         // Only a mark: the server sees it and writes the stream itself, ignoring the other
         // fields.
         flux.suite = Suite::fluxVie;
         return flux;
       }},
      {"/grivo/fenetre", "POST",
       [c](const Requete&) {
         // The grace is renewed first, so it already covers the time the window takes to open.
         c->accorderGrace();
         c->ouvrirFenetre(c->urlPage);
         return Reponse{204, {}, ""};
       }},
      {"/grivo/maj/installer", "POST",
       [c](const Requete& r) {
         // Stored every time: the errors of an attempt follow the page's latest language.
         changerLangue(premiereValeur(cheminEtRequete(r.cible).second, "langue").value_or(""));
         c->lancerMaj();
         // The state is read after the launch call, so the reply reflects what that call has
         // already changed.
         return envoyerJSON(jsonEtat(etatActuel()));
       }},
      {"/grivo/maj/etat", "GET", [](const Requete&) { return envoyerJSON(jsonEtat(etatActuel())); }},
  };
}

}  // namespace

Gestionnaire routes(ContexteRoutes contexte) {
  auto c = std::make_shared<const ContexteRoutes>(std::move(contexte));
  auto routes = table(c);
  Gestionnaire aiguiller = [routes](const Requete& r) {
    // Routes match the path as sent, so an encoded or dotted path reaches none.
    auto chemin = cheminEtRequete(r.cible).first;
    for (const auto& route : routes) {
      if (chemin != route.chemin) continue;
      if (!accepte(route, r.methode)) {
        Reponse refus = reponseTexte(405, "méthode non permise");
        // A route without a method never gets here, so the header is not empty.
        refus.entetes.emplace_back("Allow", methodesPermises(route));
        return refus;
      }
      return route.action(r);
    }
    return reponseTexte(404, "introuvable");
  };
  // The guard encloses the dispatcher rather than single handlers, so a new table entry comes
  // under it with no further step.
  return proteger(c->jeton, aiguiller);
}
