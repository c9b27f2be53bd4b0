// Start-up of the host: one per user, the loopback server, the first window,
// then the liveness watch decides when the process ends.
#include <curl/curl.h>
#include <signal.h>

#include <string>
#include <string_view>

#include "constantes.h"
#include "etat_maj.h"
#include "fenetre.h"
#include "instance.h"
#include "journal.h"
#include "maj.h"
#include "page.h"
#include "plateforme.h"
#include "routes.h"
#include "serveur.h"
#include "systeme_unix.h"
#include "vie.h"

extern const unsigned char PAGE_DOCUMENT[];
extern const std::size_t PAGE_DOCUMENT_TAILLE;
extern const unsigned char PAGE_ICONE[];
extern const std::size_t PAGE_ICONE_TAILLE;

namespace {

// After an update the page that asked for it reloads by itself.
constexpr std::chrono::seconds ATTENTE_PAGE_APRES_MAJ{10};

std::string_view octets(const unsigned char* donnees, std::size_t taille) {
  return {reinterpret_cast<const char*>(donnees), taille};
}

void ouvrirJournal() {
  // Without a log file the lines go to the standard error stream, unreported.
  if (auto dossier = dossierConfiguration(variableSysteme)) journal().ouvrir(*dossier);
}

}  // namespace

int main(int argc, char** argv) {
  bool apresMaj = argc > 1 && argv[1] == ARG_APRES_MAJ;
  // A window that goes away mid-write must not end the host.
  ::signal(SIGPIPE, SIG_IGN);
  curl_global_init(CURL_GLOBAL_DEFAULT);

  ouvrirJournal();
  journaliser("Tableur Grivo " + std::string(VERSION_HOTE) + " (" + std::string(CLE_PLATEFORME) + ") démarre");
  if (!apresMaj && demanderFenetre()) return 0;

  auto jeton = aleatoire();
  if (!jeton) {
    journaliser("source aléatoire indisponible");
    return 1;
  }

  HorlogeSysteme horloge;
  Vivacite vie(horloge);
  Serveur serveur;
  if (auto echec = serveur.ecouter(apresMaj)) {
    journaliser(echec->texte);
    return 1;
  }
  const std::string urlPage = "http://" + serveur.adresse() + "/";

  ContexteRoutes contexte{*jeton,
                          urlPage,
                          octets(PAGE_DOCUMENT, PAGE_DOCUMENT_TAILLE),
                          octets(PAGE_ICONE, PAGE_ICONE_TAILLE),
                          variableSysteme,
                          ouvrirFenetre,
                          [&vie] { vie.accorderGrace(); },
                          [&serveur] {
                            lancerMaj([&serveur] {
                              travailMaj(urlMaj(variableSysteme), [&serveur] { serveur.fermer(); });
                            });
                          }};
  serveur.servir(routes(std::move(contexte)), vie);

  if (!apresMaj || !attendrePage(vie, horloge, ATTENTE_PAGE_APRES_MAJ)) ouvrirFenetre(urlPage);
  surveiller(vie, horloge, majEnCours);
  return 0;
}
