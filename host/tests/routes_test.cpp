/*
 * Calls the request handler directly, without a socket, and checks status, headers, body and side
 * effects. Banc supplies the environment and records what the handler asks for: windows opened,
 * delays granted, updates started. A request has to pass the check of its Host, then that of the
 * marker or token its path requires, before it can have an effect. The language chosen by an
 * install request outlives that request, and the tests read it back through a translated message.
 */
#include "routes.h"

#include <gtest/gtest.h>

#include <map>

#include "constantes.h"
#include "etat_maj.h"
#include "langues.h"

namespace {

const std::string JETON = "00112233445566778899aabbccddeeff";
// Well formed but different from the token given to the handler, so it must be refused like an
// absent one.
const std::string ANCIEN_JETON = "ffeeddccbbaa99887766554433221100";
// The marker appears twice so that the page tests can show that only the first is replaced.
const std::string PAGE = "<script>const GRIVO_CONFIG = /*GRIVO_CONFIG*/null;</script>/*GRIVO_CONFIG*/null";

struct Banc {
  std::map<std::string, std::string> variables;
  std::vector<std::string> fenetres;
  int graces = 0;
  int mises = 0;

  // The callbacks hold a pointer to this Banc, so it must outlive the handler. Each call builds a
  // new handler, while the counts stay in the Banc and add up.
  Gestionnaire gestionnaire() {
    Environnement env = [this](std::string_view nom) {
      auto it = variables.find(std::string(nom));
      // A variable that is not set reads as an empty string.
      return it == variables.end() ? std::string() : it->second;
    };
    return routes({JETON, "http://127.0.0.1:47815/", PAGE, "PNG", env,
                   [this](const std::string& url) { fenetres.push_back(url); }, [this] { ++graces; },
                   [this] { ++mises; }});
  }
};

// The default Host is an accepted one and both special headers start absent, so a row states only
// what matters to it. Passing nullopt as host means a request without that header.
Requete requete(std::string methode, std::string cible, std::optional<std::string> host = "127.0.0.1:47815") {
  return {std::move(methode), std::move(cible), std::move(host), std::nullopt, std::nullopt};
}

struct Cas {
  std::string nom;
  Requete req;
  unsigned statut;
  std::string corps;  // checked when not empty
};

// The Host is compared as written, with its port: capitals, a missing port and the IPv6 loopback
// are refused. This comes before routing, so an unknown path under a foreign name gives 403 and
// not 404.
TEST(Garde, RefusEtRoutes) {
  auto avec = [](Requete r, std::optional<std::string> xGrivo, std::optional<std::string> xJeton) {
    r.xGrivo = std::move(xGrivo);
    r.xGrivoJeton = std::move(xJeton);
    return r;
  };
  // "%66" decodes to "f". The marker check sees the decoded path and answers 403 without a marker,
  // but the route matches the path as written, so the same request with the marker gives 404. The
  // heartbeat takes its token from the query, while the update paths take it from the header and
  // refuse one in the query. The page and the icon answer other methods too, as the POST and
  // DELETE rows show.
  const Cas cas[] = {
      {"localhost with port", requete("GET", "/grivo/ping", "localhost:47815"), 200, ""},
      {"no port", requete("GET", "/grivo/ping", "127.0.0.1"), 403, "adresse refusée\n"},
      {"IPv6 loopback", requete("GET", "/grivo/ping", "[::1]:47815"), 403, "adresse refusée\n"},
      {"capitals", requete("GET", "/grivo/ping", "LOCALHOST:47815"), 403, "adresse refusée\n"},
      {"foreign name", requete("GET", "/", "evil.example:47815"), 403, "adresse refusée\n"},
      {"no Host", requete("GET", "/", std::nullopt), 403, "adresse refusée\n"},
      {"foreign name before 404", requete("GET", "/nope", "evil.example:47815"), 403, ""},
      {"window with marker", avec(requete("POST", "/grivo/fenetre"), "1", std::nullopt), 204, ""},
      {"window without marker", requete("POST", "/grivo/fenetre"), 403, "refusé\n"},
      {"window with other marker", avec(requete("POST", "/grivo/fenetre"), "2", std::nullopt), 403, "refusé\n"},
      {"window, encoded path", requete("POST", "/grivo/%66enetre"), 403, "refusé\n"},
      {"window, encoded path, marker", avec(requete("POST", "/grivo/%66enetre"), "1", std::nullopt), 404, ""},
      {"window by GET", avec(requete("GET", "/grivo/fenetre"), "1", std::nullopt), 405, ""},
      {"heartbeat, no token", requete("GET", "/grivo/vie"), 403, "refusé\n"},
      {"heartbeat, earlier token", requete("GET", "/grivo/vie?jeton=" + ANCIEN_JETON), 403, "refusé\n"},
      {"heartbeat, token", requete("GET", "/grivo/vie?jeton=" + JETON), 200, ""},
      {"heartbeat by POST", requete("POST", "/grivo/vie?jeton=" + JETON), 405, ""},
      {"update state, no token", requete("GET", "/grivo/maj/etat"), 403, "refusé\n"},
      {"update state, header token", avec(requete("GET", "/grivo/maj/etat"), std::nullopt, JETON), 200,
       "{\"etape\":\"\",\"recu\":0,\"total\":0}\n"},
      {"update state by HEAD", avec(requete("HEAD", "/grivo/maj/etat"), std::nullopt, JETON), 200, ""},
      {"update state by POST", avec(requete("POST", "/grivo/maj/etat"), std::nullopt, JETON), 405, ""},
      {"install by GET", avec(requete("GET", "/grivo/maj/installer"), std::nullopt, JETON), 405, ""},
      {"install, no token", requete("POST", "/grivo/maj/installer?langue=de"), 403, "refusé\n"},
      {"update, query token", requete("GET", "/grivo/maj/etat?jeton=" + JETON), 403, ""},
      {"update, other path", avec(requete("GET", "/grivo/maj/autre"), std::nullopt, JETON), 404, ""},
      {"update, wrong token", avec(requete("POST", "/grivo/maj/installer"), std::nullopt, ANCIEN_JETON), 403, ""},
      {"POST /", requete("POST", "/"), 200, ""},
      {"index", requete("GET", "/index.html?x=1"), 200, ""},
      {"other document", requete("GET", "/autre.html"), 404, ""},
      {"dotted path", requete("GET", "/grivo/../index.html"), 404, ""},
      {"encoded page", requete("GET", "/index%2Ehtml"), 404, ""},
      {"bad escape", requete("GET", "/a%zz"), 400, ""},
      {"icon", requete("DELETE", "/icon.png"), 200, "PNG"},
      {"ping by HEAD", requete("HEAD", "/grivo/ping"), 200, ""},
      {"ping by POST", requete("POST", "/grivo/ping"), 405, ""},
  };
  for (const auto& c : cas) {
    // A fresh Banc for each row keeps recorded effects from carrying over.
    Banc banc;
    Reponse r = banc.gestionnaire()(c.req);
    EXPECT_EQ(r.statut, c.statut) << c.nom;
    if (!c.corps.empty()) EXPECT_EQ(r.corps, c.corps) << c.nom;
    if (r.statut == 403 || r.statut == 404 || r.statut == 405 || r.statut == 400) {
      // entete returns null for an absent header, so this is checked before the value is read.
      ASSERT_NE(r.entete("Content-Type"), nullptr) << c.nom;
      EXPECT_EQ(*r.entete("Content-Type"), "text/plain; charset=utf-8") << c.nom;
      EXPECT_EQ(*r.entete("X-Content-Type-Options"), "nosniff") << c.nom;
    }
  }
}

TEST(Routes, MethodesPermisesDansAllow) {
  Banc banc;
  EXPECT_EQ(*banc.gestionnaire()(requete("PUT", "/grivo/ping")).entete("Allow"), "GET, HEAD");
  Requete fenetre = requete("GET", "/grivo/fenetre");
  // With the marker set, its absence cannot be the reason for the refusal, and the method check is
  // what answers.
  fenetre.xGrivo = "1";
  Reponse refus = banc.gestionnaire()(fenetre);
  ASSERT_NE(refus.entete("Allow"), nullptr);
  EXPECT_EQ(*refus.entete("Allow"), "POST");
}

// The token is valid in both requests, so only the method is wrong. The final count shows that a
// GET on the install path starts nothing.
TEST(Routes, MethodesDesRoutesDeMiseAJour) {
  Banc banc;
  Requete etat = requete("PUT", "/grivo/maj/etat");
  etat.xGrivoJeton = JETON;
  EXPECT_EQ(*banc.gestionnaire()(etat).entete("Allow"), "GET, HEAD");
  Requete installer = requete("GET", "/grivo/maj/installer");
  installer.xGrivoJeton = JETON;
  EXPECT_EQ(*banc.gestionnaire()(installer).entete("Allow"), "POST");
  EXPECT_EQ(banc.mises, 0);
}

// The first "langue" counts, so "en" wins over the later "de", and its value is decoded: "p%74" is
// "pt". A missing or unknown language gives French. The row without one follows an English row,
// which shows that French is set again and the earlier choice is not kept.
TEST(Routes, InstallerGardeLaLangueALaFoisPuisLance) {
  struct Cas {
    std::string cible;
    std::string attendu;  // message 12 in the stored language
  };
  const Cas cas[] = {
      {"/grivo/maj/installer?langue=de", "der Download ist fehlgeschlagen (x)"},
      {"/grivo/maj/installer?x=1&langue=en&langue=de", "the download failed (x)"},
      {"/grivo/maj/installer", "le téléchargement a échoué (x)"},
      {"/grivo/maj/installer?langue=p%74", "o download falhou (x)"},
      {"/grivo/maj/installer?langue=it", "le téléchargement a échoué (x)"},
  };
  // One Banc serves all the rows, so the five accepted requests add up to the count checked after
  // the loop.
  Banc banc;
  for (const auto& c : cas) {
    Requete r = requete("POST", c.cible);
    r.xGrivoJeton = JETON;
    Reponse reponse = banc.gestionnaire()(r);
    EXPECT_EQ(reponse.statut, 200u) << c.cible;
    EXPECT_EQ(reponse.corps, jsonEtat(etatActuel()) + "\n");
    EXPECT_EQ(erreurTr("le téléchargement a échoué (%s)", "x").texte, c.attendu) << c.cible;
  }
  EXPECT_EQ(banc.mises, 5);
  // The last row left French in force. Had this refused request stored its language, the message
  // below would be German.
  Requete refuse = requete("POST", "/grivo/maj/installer?langue=de");
  refuse.xGrivoJeton = ANCIEN_JETON;
  banc.gestionnaire()(refuse);
  EXPECT_EQ(banc.mises, 5);
  EXPECT_EQ(erreurTr("le téléchargement a échoué (%s)", "x").texte, "le téléchargement a échoué (x)");
}

// An accepted request opens the page's address once and grants one delay. With a wrong marker
// value neither record changes.
TEST(Routes, LaFenetreOuvreSurLaPageEtAccordeUnDelai) {
  Banc banc;
  Requete r = requete("POST", "/grivo/fenetre");
  r.xGrivo = "1";
  EXPECT_EQ(banc.gestionnaire()(r).statut, 204u);
  EXPECT_EQ(banc.fenetres, std::vector<std::string>{"http://127.0.0.1:47815/"});
  EXPECT_EQ(banc.graces, 1);
  r.xGrivo = "x";
  banc.gestionnaire()(r);
  EXPECT_EQ(banc.fenetres.size(), 1u);
  EXPECT_EQ(banc.graces, 1);
}

// The handler only marks the reply as a heartbeat stream, and carrying it on is left to whoever
// receives the reply.
TEST(Routes, LeFluxDeVieEstConfieAuServeur) {
  Banc banc;
  EXPECT_EQ(banc.gestionnaire()(requete("GET", "/grivo/vie?jeton=" + JETON)).suite, Suite::fluxVie);
}

TEST(Routes, PingEtIcone) {
  Banc banc;
  Reponse ping = banc.gestionnaire()(requete("GET", "/grivo/ping"));
  EXPECT_EQ(ping.corps, "{\"app\":\"" + std::string(ID_APPLICATION) + "\",\"version\":\"" + std::string(VERSION_HOTE) + "\"}\n");
  // The comparison above follows the constant and would pass with any identifier. This line fixes
  // its length, so changing that takes a deliberate edit here.
  EXPECT_EQ(ID_APPLICATION.size(), 12u);
  EXPECT_EQ(*ping.entete("Content-Type"), "application/json");
  EXPECT_EQ(*ping.entete("Cache-Control"), "no-store");
  Reponse favicon = banc.gestionnaire()(requete("GET", "/favicon.ico"));
  EXPECT_EQ(favicon.statut, 301u);
  EXPECT_EQ(*favicon.entete("Location"), "/icon.png");
  EXPECT_EQ(*banc.gestionnaire()(requete("GET", "/icon.png")).entete("Content-Type"), "image/png");
}

TEST(Page, ObjetDeConfigurationAuPremierMarqueur) {
  struct CasPage {
    std::map<std::string, std::string> variables;
    std::string config;
  };
  // The part that both rows share, with its commas, between the token and the update address.
  const std::string fin = R"("local":true,"systeme":")" + std::string(CLE_PLATEFORME) + R"(",)";
  const CasPage cas[] = {
      {{}, R"({"jeton":")" + JETON + "\"," + fin +
               R"("updateUrl":"https://maj.tableur-grivo.ca/version.json","version":")" + std::string(VERSION_HOTE) + "\"}"},
      {{{"GRIVO_MAJ_INTERVALLE_MS", "60000"}, {"GRIVO_MAJ_URL", "http://127.0.0.1:9/v.json?a=1&b=<2>"}},
       R"({"intervalleMaj":"60000","jeton":")" + JETON + "\"," + fin +
           R"("updateUrl":"http://127.0.0.1:9/v.json?a=1\u0026b=\u003c2\u003e","version":")" + std::string(VERSION_HOTE) + "\"}"},
  };
  for (const auto& c : cas) {
    Banc banc;
    banc.variables = c.variables;
    Reponse r = banc.gestionnaire()(requete("GET", "/"));
    // The second marker must still be there, untouched, after the script.
    EXPECT_EQ(r.corps, "<script>const GRIVO_CONFIG = " + c.config + ";</script>/*GRIVO_CONFIG*/null");
    EXPECT_EQ(*r.entete("Content-Type"), "text/html; charset=utf-8");
    EXPECT_EQ(*r.entete("Cache-Control"), "no-store");
    EXPECT_EQ(*r.entete("X-Frame-Options"), "DENY");
  }
}

}  // namespace

#include "page.h"

namespace {

// Calls servirPage directly because the page held by Banc has a marker. An unnamed namespace
// reopened in the same source file is the same one, so JETON is still in reach.
TEST(Page, SansMarqueurLaPageEstEnvoyeeTelleQuelle) {
  Environnement vide = [](std::string_view) { return std::string(); };
  EXPECT_EQ(servirPage("<p>rien</p>", JETON, vide).corps, "<p>rien</p>");
}

}  // namespace
