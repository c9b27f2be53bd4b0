#include "client_http.h"

#include <curl/curl.h>

#include <charconv>
#include <memory>

#include "constantes.h"

namespace {

// Pieces of at most 64 KiB: progress is published after each.
constexpr long TAILLE_MORCEAU = 65536;
// No other scheme is ever read, whatever an address names.
constexpr const char* PROTOCOLES = "http,https";
// Loopback is this machine: no proxy in between.
constexpr const char* SANS_PROXY = "127.0.0.1,localhost";

struct Transfert {
  const DemandeHttp& demande;
  CURL* curl;
  StatutHttp enCours;
  std::optional<StatutHttp> statut;
  bool arrete = false;
};

// "HTTP/1.1 404 Not Found\r\n" gives "404 Not Found" and 404.
StatutHttp lireLigneStatut(std::string_view ligne) {
  while (!ligne.empty() && (ligne.back() == '\r' || ligne.back() == '\n' || ligne.back() == ' ')) ligne.remove_suffix(1);
  auto espace = ligne.find(' ');
  StatutHttp statut;
  if (espace == std::string_view::npos) return statut;
  statut.ligne = std::string(ligne.substr(espace + 1));
  std::from_chars(statut.ligne.data(), statut.ligne.data() + statut.ligne.size(), statut.code);
  return statut;
}

std::size_t surEntete(char* donnees, std::size_t taille, std::size_t n, void* contexte) {
  auto& t = *static_cast<Transfert*>(contexte);
  std::string_view ligne(donnees, taille * n);
  if (ligne.starts_with("HTTP/")) {
    t.enCours = lireLigneStatut(ligne);
  } else if ((ligne == "\r\n" || ligne == "\n") && t.enCours.code >= 200) {
    curl_off_t longueur = -1;
    curl_easy_getinfo(t.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &longueur);
    t.enCours.longueur = longueur;
    t.statut = t.enCours;
    if (!t.demande.lireCorps(*t.statut)) {
      t.arrete = true;
      return 0;
    }
  }
  return taille * n;
}

std::size_t surMorceau(char* donnees, std::size_t taille, std::size_t n, void* contexte) {
  auto& t = *static_cast<Transfert*>(contexte);
  if (!t.demande.morceau(std::string_view(donnees, taille * n))) {
    t.arrete = true;
    return 0;
  }
  return taille * n;
}

}  // namespace

IssueHttp obtenir(const DemandeHttp& demande) {
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) return {std::nullopt, "libcurl indisponible"};
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> entetes(nullptr, curl_slist_free_all);
  for (const auto& e : demande.entetes) entetes.reset(curl_slist_append(entetes.release(), e.c_str()));
  std::string agent = "TableurGrivo/" + std::string(VERSION_HOTE);
  char tamponErreur[CURL_ERROR_SIZE] = "";
  Transfert t{demande, curl.get(), {}, std::nullopt};

  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, demande.adresse.c_str());
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(demande.limite.count()));
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  // A redirect would fetch from an address the download-address rule never
  // saw: a 3xx is an answer like any other, and its body is not even read.
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, PROTOCOLES);
  curl_easy_setopt(c, CURLOPT_NOPROXY, SANS_PROXY);
  // HTTP/1.1 carries the reason text that the status line of a message shows.
  curl_easy_setopt(c, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
  curl_easy_setopt(c, CURLOPT_USERAGENT, agent.c_str());
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, entetes.get());
  curl_easy_setopt(c, CURLOPT_BUFFERSIZE, TAILLE_MORCEAU);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, tamponErreur);
  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, surEntete);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, &t);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, surMorceau);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);

  CURLcode code = curl_easy_perform(c);
  IssueHttp issue{t.statut, ""};
  if (code != CURLE_OK && !t.arrete) issue.erreur = tamponErreur[0] ? tamponErreur : curl_easy_strerror(code);
  return issue;
}
