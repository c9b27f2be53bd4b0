/*
 * Starts a real server on the loopback address, holds two raw socket connections to it and checks
 * that closing the server ends both. One connection asks for the heartbeat stream and is counted
 * by Vivacite, while the other sends nothing. The count must then return to zero and the port must
 * refuse a new connection. A lock shared between processes keeps tests that need the port from
 * overlapping.
 */
#include "serveur.h"

#include <arpa/inet.h>
#include <sys/stat.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "routes.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

const std::string JETON(32, 'a');

// The machine-wide lock of every test that listens on the fixed port: a
// folder holding its owner's pid, taken over when that owner is dead.
class VerrouPort {
 public:
  // mkdir either creates the folder or fails, so one process at a time leaves the loop by creating
  // it. A pid still at 0 means the owner has not written it yet, so the loop just waits. Signal 0
  // only probes, and ESRCH says that no such process exists.
  VerrouPort() {
    while (::mkdir(DOSSIER, 0755) != 0) {
      long pid = 0;
      std::ifstream(fs::path(DOSSIER) / "pid") >> pid;
      if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) fs::remove_all(DOSSIER);
      std::this_thread::sleep_for(100ms);
    }
    std::ofstream(fs::path(DOSSIER) / "pid") << ::getpid();
  }
  ~VerrouPort() { fs::remove_all(DOSSIER); }

 private:
  static constexpr const char* DOSSIER = "/tmp/grivo-port.lock";
};

int connecter(unsigned short port) {
  int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in adresse{};
  adresse.sin_family = AF_INET;
  adresse.sin_port = htons(port);
  adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(s, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) != 0) {
    ::close(s);
    return -1;
  }
  // Bounds each read to two seconds, which lets lireJusquaFin report TIMEOUT instead of blocking.
  timeval limite{2, 0};
  ::setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &limite, sizeof limite);
  return s;
}

// Everything read until the peer closes, or "TIMEOUT" when it keeps the connection open.
std::string lireJusquaFin(int s) {
  std::string recu;
  char tampon[4096];
  for (;;) {
    ssize_t n = ::read(s, tampon, sizeof tampon);
    if (n == 0) return recu;
    if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK ? "TIMEOUT" : recu;
    recu.append(tampon, static_cast<std::size_t>(n));
  }
}

TEST(Serveur, FermerCoupeToutesLesConnexionsFluxDeVieCompris) {
  // Declared first, hence destroyed last: the port stays reserved until serveur is gone.
  VerrouPort verrou;
  HorlogeSysteme horloge;
  Vivacite vie(horloge);
  Serveur serveur;
  ASSERT_FALSE(serveur.ecouter(false));
  std::string adresse = serveur.adresse();
  auto port = static_cast<unsigned short>(std::stoi(adresse.substr(adresse.rfind(':') + 1)));
  Environnement env = [](std::string_view) { return std::string(); };
  serveur.servir(routes({JETON, "http://" + adresse + "/", "page", "", env, [](const std::string&) {}, [] {}}), vie);

  int flux = connecter(port);
  ASSERT_GE(flux, 0);
  std::string demande = "GET /grivo/vie?jeton=" + JETON + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n\r\n";
  ASSERT_EQ(::write(flux, demande.data(), demande.size()), static_cast<ssize_t>(demande.size()));
  int oisif = connecter(port);
  ASSERT_GE(oisif, 0);
  // The stream is counted some time after the write, so poll for up to 100 × 10 ms.
  for (int i = 0; i < 100 && vie.connexions() == 0; ++i) std::this_thread::sleep_for(10ms);
  ASSERT_EQ(vie.connexions(), 1);

  serveur.fermer();
  std::string recu = lireJusquaFin(flux);
  EXPECT_NE(recu.find("retry: 1000"), std::string::npos) << recu;
  EXPECT_NE(recu, "TIMEOUT");
  EXPECT_EQ(lireJusquaFin(oisif), "");
  for (int i = 0; i < 100 && vie.connexions() != 0; ++i) std::this_thread::sleep_for(10ms);
  EXPECT_EQ(vie.connexions(), 0);
  EXPECT_EQ(connecter(port), -1);
  ::close(flux);
  ::close(oisif);
}

}  // namespace
