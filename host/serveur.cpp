/*
 * Runs an HTTP server on the loopback address with a single background thread. ecouter binds the
 * socket, servir starts accepting and launches the thread, and fermer does its closing on that
 * thread, in this order of calls. An accepted socket becomes a Connexion, which loops through
 * reading, handling and replying, or turns into a heartbeat stream counted in the Vivacite object.
 * Pending operations share ownership of their Connexion, so it lives until its last callback has
 * gone. As one thread runs the callbacks, connection state needs no lock.
 */
#include "serveur.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <array>
#include <future>
#include <map>
#include <optional>
#include <thread>

#include "constantes.h"
#include "journal.h"

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;

namespace {

constexpr std::size_t LIMITE_TAILLE_ENTETES = 1 << 20;
constexpr std::uint64_t LIMITE_CORPS = 1 << 20;
constexpr int ESSAIS_APRES_MAJ = 40;
constexpr std::chrono::milliseconds PAUSE_ESSAI{250};
constexpr std::chrono::milliseconds PAUSE_ACCEPTATION{100};
constexpr std::chrono::seconds PERIODE_ENTRETIEN{15};
constexpr std::chrono::seconds DELAI_VIDANGE{2};
constexpr std::string_view DEBUT_FLUX = "retry: 1000\n\n";
constexpr std::string_view ENTRETIEN = ": ok\n\n";

bool erreurHttp(const beast::error_code& ec) {
  // Comparing categories matches any error of the HTTP parser, while socket errors and timeouts
  // fall outside.
  return ec.category() == make_error_code(http::error::end_of_stream).category();
}

// Gone or stalled clients are simply dropped; the others sent something unreadable.
bool clientParti(const beast::error_code& ec) {
  // A malformed or oversized header gives false and earns a 400 reply; a reset or a timeout gives
  // true.
  return !erreurHttp(ec) || ec == http::error::end_of_stream || ec == http::error::partial_message;
}

std::optional<std::string> champ(const http::request<http::string_body>& req, std::string_view nom) {
  auto it = req.find(beast::string_view(nom.data(), nom.size()));
  if (it == req.end()) return std::nullopt;
  return std::string(it->value());
}

class Connexion : public std::enable_shared_from_this<Connexion> {
 public:
  Connexion(tcp::socket socket, const Gestionnaire& gestionnaire, Vivacite& vie)
      : flux_(std::move(socket)), minuterie_(flux_.get_executor()), gestionnaire_(gestionnaire), vie_(vie) {}

  ~Connexion() {
    // Gives the count back when a stream dies without finirFlux, as when the server is destroyed
    // with operations pending. The Vivacite object must therefore outlive the server.
    if (compte_) vie_.fermerFlux();
  }

  void commencer() { lire(); }

  void fermer() {
    beast::error_code ignore;
    flux_.socket().shutdown(tcp::socket::shutdown_both, ignore);
    // Closing makes pending operations end with an error; for a stream this leads to finirFlux,
    // which calls fermer again, harmlessly.
    flux_.close();
  }

 private:
  void lire() {
    // A parser handles one message only, so a kept connection needs a new one for the next
    // request. tampon_ stays, as it may already hold the start of that request.
    parseur_.emplace();
    parseur_->header_limit(LIMITE_TAILLE_ENTETES);
    parseur_->body_limit(LIMITE_CORPS);
    flux_.expires_after(LIMITE_LECTURE_ENTETES);
    http::async_read_header(flux_, tampon_, *parseur_,
                            [self = shared_from_this()](beast::error_code ec, std::size_t) {
                              self->surEntetes(ec);
                            });
  }

  void surEntetes(beast::error_code ec) {
    if (ec) return echecLecture(ec);
    // Otherwise the header deadline would carry over to the body, the reply and a heartbeat
    // stream.
    flux_.expires_never();
    // A request without a body is complete once its headers are.
    if (parseur_->is_done()) return traiter();
    http::async_read(flux_, tampon_, *parseur_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
      if (ec) return self->echecLecture(ec);
      self->traiter();
    });
  }

  void echecLecture(beast::error_code ec) {
    if (clientParti(ec)) return fermer();
    envoyer(reponseTexte(400, "requête illisible"), false, false);
  }

  void traiter() {
    const auto& req = parseur_->get();
    bool tete = req.method() == http::verb::head;
    // This refuses targets such as "*", and a repeated Host field, of which champ would return
    // just one.
    bool lisible = req.target().starts_with('/') && req.count(http::field::host) <= 1;
    if (!lisible) return envoyer(reponseTexte(400, "requête illisible"), false, false);

    Requete r{std::string(req.method_string()), std::string(req.target()), champ(req, "Host"),
              champ(req, "X-Grivo"), champ(req, "X-Grivo-Jeton")};
    // The handler runs on the serving thread, so a slow one holds up all the connections.
    Reponse reponse = gestionnaire_(r);
    if (reponse.suite == Suite::fluxVie) {
      // HEAD gets the stream's headers without opening or counting a stream.
      if (tete) return envoyer(enTetesFlux(), true, req.keep_alive());
      // The stream is sent in chunks, which need HTTP/1.1.
      if (req.version() < 11) return envoyer(reponseTexte(500, "flux impossible"), false, false);
      return commencerFlux();
    }
    envoyer(std::move(reponse), tete, req.keep_alive());
  }

  static Reponse enTetesFlux() {
    return {200, {{"Content-Type", "text/event-stream"}, {"Cache-Control", "no-store"}}, ""};
  }

  void envoyer(Reponse reponse, bool tete, bool garder) {
    // An unreadable request may not even have had a version.
    unsigned version = parseur_->is_header_done() ? parseur_->get().version() : 11;
    auto res = std::make_shared<http::response<http::string_body>>(static_cast<http::status>(reponse.statut),
                                                                    version);
    for (const auto& [nom, valeur] : reponse.entetes) res->set(nom, valeur);
    res->keep_alive(garder);
    res->body() = std::move(reponse.corps);
    // A 204 carries no body and so no length either.
    if (reponse.statut != 204) res->prepare_payload();
    // A HEAD reply announces the body's length and sends none.
    if (tete) res->body().clear();
    // The write only refers to the message, so the callback's copy of res keeps it alive until the
    // end.
    http::async_write(flux_, *res, [self = shared_from_this(), res, garder](beast::error_code ec, std::size_t) {
      if (ec) return self->fermer();
      if (!garder) return self->terminer();
      self->lire();
    });
  }

  // Closing with bytes still unread makes the system reset the connection,
  // which can destroy the reply before the client has read it (a refused
  // oversized body): stop sending, then discard what arrives for a moment.
  void terminer() {
    beast::error_code ignore;
    flux_.socket().shutdown(tcp::socket::shutdown_send, ignore);
    // Set once and not renewed by vidanger, so a client that keeps sending cannot stretch the two
    // seconds.
    flux_.expires_after(DELAI_VIDANGE);
    vidanger();
  }

  void vidanger() {
    flux_.async_read_some(net::buffer(rebut_), [self = shared_from_this()](beast::error_code ec, std::size_t) {
      if (ec) return self->fermer();
      self->vidanger();
    });
  }

  void commencerFlux() {
    auto entete = std::make_shared<http::response<http::empty_body>>(http::status::ok, 11);
    for (const auto& [nom, valeur] : enTetesFlux().entetes) entete->set(nom, valeur);
    entete->chunked(true);
    // The message and its serializer must both outlive the header write, hence their capture
    // below.
    auto serialiseur = std::make_shared<http::response_serializer<http::empty_body>>(*entete);
    http::async_write_header(flux_, *serialiseur,
                             [self = shared_from_this(), entete, serialiseur](beast::error_code ec, std::size_t) {
                               if (ec) return self->fermer();
                               self->ecrireMorceau(DEBUT_FLUX);
                               self->vie_.ouvrirFlux();
                               // From here one fermerFlux is owed; finirFlux or the destructor
                               // pays it, whichever comes first, and the flag prevents a second.
                               self->compte_ = true;
                               self->guetterFin();
                               self->entretenir();
                             });
  }

  // A read kept pending on the stream ends as soon as the window goes away.
  void guetterFin() {
    flux_.async_read_some(net::buffer(rebut_), [self = shared_from_this()](beast::error_code ec, std::size_t) {
      if (ec) return self->finirFlux();
      self->guetterFin();
    });
  }

  void entretenir() {
    minuterie_.expires_after(PERIODE_ENTRETIEN);
    minuterie_.async_wait([self = shared_from_this()](beast::error_code ec) {
      // A timer that has already expired cannot be cancelled, so its callback may come without an
      // error after finirFlux; the flag stops it then.
      if (ec || !self->compte_) return;
      self->ecrireMorceau(ENTRETIEN);
      self->entretenir();
    });
  }

  // Write errors are ignored: a dead connection ends through the pending read.
  void ecrireMorceau(std::string_view texte) {
    // Two writes must not overlap on one stream. A heartbeat that falls during a write is skipped,
    // and the next is due 15 seconds later.
    if (ecritureEnCours_) return;
    ecritureEnCours_ = true;
    // The chunk refers to the text without copying it, so callers must pass text that outlives the
    // write, as the constants do.
    net::async_write(flux_, http::make_chunk(net::buffer(texte.data(), texte.size())),
                     [self = shared_from_this()](beast::error_code, std::size_t) {
                       self->ecritureEnCours_ = false;
                     });
  }

  void finirFlux() {
    minuterie_.cancel();
    if (compte_) vie_.fermerFlux();
    compte_ = false;
    fermer();
  }

  beast::tcp_stream flux_;
  beast::flat_buffer tampon_;
  std::optional<http::request_parser<http::string_body>> parseur_;
  net::steady_timer minuterie_;
  std::array<char, 512> rebut_{};
  // Held by reference: the handler belongs to the server's Etat, so the two must not be parted.
  const Gestionnaire& gestionnaire_;
  Vivacite& vie_;
  bool compte_ = false;
  bool ecritureEnCours_ = false;
};

}  // namespace

struct Serveur::Etat {
  // Declared first and so destroyed last, since the acceptor and the timer below depend on it.
  net::io_context contexte{1};
  std::optional<net::executor_work_guard<net::io_context::executor_type>> travail;
  tcp::acceptor accepteur{contexte};
  net::steady_timer pause{contexte};
  Gestionnaire gestionnaire;
  Vivacite* vie = nullptr;
  // Weak, so that the map does not keep a finished connection alive; expired entries are swept at
  // the next accept.
  std::map<std::uint64_t, std::weak_ptr<Connexion>> connexions;
  std::uint64_t numero = 0;
  std::thread fil;

  beast::error_code prendre(unsigned short port) {
    beast::error_code ec;
    // Work is done on a local acceptor, so a failed try closes itself and leaves accepteur as it
    // was.
    tcp::acceptor a(contexte);
    tcp::endpoint point(net::ip::make_address_v4(std::string(ADRESSE_BOUCLE)), port);
    a.open(point.protocol(), ec);
    // Lets the port be taken again while old connections still linger in TIME_WAIT.
    if (!ec) a.set_option(net::socket_base::reuse_address(true), ec);
    if (!ec) a.bind(point, ec);
    if (!ec) a.listen(net::socket_base::max_listen_connections, ec);
    if (!ec) accepteur = std::move(a);
    return ec;
  }

  void accepter() {
    accepteur.async_accept([this](beast::error_code ec, tcp::socket socket) {
      // A closed acceptor ends the loop here, without a new accept.
      if (ec == net::error::operation_aborted || !accepteur.is_open()) return;
      if (ec) {
        // Out of descriptors, for instance: try again shortly rather than spin.
        pause.expires_after(PAUSE_ACCEPTATION);
        pause.async_wait([this](beast::error_code e) {
          if (!e) accepter();
        });
        return;
      }
      auto connexion = std::make_shared<Connexion>(std::move(socket), gestionnaire, *vie);
      std::erase_if(connexions, [](const auto& paire) { return paire.second.expired(); });
      connexions[numero++] = connexion;
      connexion->commencer();
      accepter();
    });
  }

  void toutFermer() {
    beast::error_code ignore;
    accepteur.close(ignore);
    pause.cancel();
    // Connections are only closed here; their callbacks still run afterwards, with an error, and
    // release them.
    for (auto& [n, faible] : connexions) {
      if (auto connexion = faible.lock()) connexion->fermer();
    }
    connexions.clear();
    // Without the guard, run returns once those last callbacks are done.
    travail.reset();
  }
};

Serveur::Serveur() : etat_(std::make_unique<Etat>()) {}

Serveur::~Serveur() {
  etat_->contexte.stop();
  // The thread uses a raw pointer to Etat, so it must be joined before etat_ is destroyed.
  if (etat_->fil.joinable()) etat_->fil.join();
}

Echec Serveur::ecouter(bool apresMaj) {
  int essais = apresMaj ? ESSAIS_APRES_MAJ : 1;
  for (int i = 0; i < essais; ++i) {
    if (!etat_->prendre(PORT_FIXE)) return std::nullopt;
    // The pause follows each failed try: 40 times 250 ms makes about ten seconds before the
    // fallback, a single 250 ms on a plain start.
    std::this_thread::sleep_for(PAUSE_ESSAI);
  }
  journaliser("le port " + std::to_string(PORT_FIXE) + " est occupé : adresse temporaire");
  // Port 0 lets the system choose a free port, which adresse reads back from the socket.
  if (auto ec = etat_->prendre(0)) return Erreur{"écoute impossible : " + ec.message()};
  return std::nullopt;
}

std::string Serveur::adresse() const {
  auto point = etat_->accepteur.local_endpoint();
  return point.address().to_string() + ":" + std::to_string(point.port());
}

void Serveur::servir(Gestionnaire gestionnaire, Vivacite& vie) {
  etat_->gestionnaire = std::move(gestionnaire);
  etat_->vie = &vie;
  // Keeps run from returning while nothing is pending.
  etat_->travail.emplace(etat_->contexte.get_executor());
  etat_->accepter();
  etat_->fil = std::thread([etat = etat_.get()] {
    // An error of the serving loop is ignored: serving goes on.
    for (;;) {
      try {
        // After an exception run can simply be called again; it returns normally when stopped or
        // out of work.
        etat->contexte.run();
        return;
      } catch (...) {
      }
    }
  });
}

void Serveur::fermer() {
  // On the serving thread, waiting for a task posted to that same thread would never end, so the
  // work is done directly.
  if (etat_->contexte.get_executor().running_in_this_thread()) return etat_->toutFermer();
  std::promise<void> fait;
  // Capturing by reference holds because this function waits for the task. The serving thread must
  // be running, as nothing else would execute it.
  net::post(etat_->contexte, [&] {
    etat_->toutFermer();
    fait.set_value();
  });
  fait.get_future().wait();
}
