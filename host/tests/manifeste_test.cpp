/*
 * Checks how versions are compared, which package addresses a manifest may point to, how manifest
 * JSON is read and how a version lookup fails. The comparison, address and reading tests mostly
 * run tables of input and expected result, and print the input when a row fails. The lookup tests
 * call chercherVersion, one of them against a loopback socket that accepts connections but sends
 * nothing, so that the time limit has to end the call. Tests that expect French texts set no
 * language themselves, so they count on French being in force when they start.
 */
#include "manifeste.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include "langues.h"
#include "plateforme.h"

namespace {

using namespace std::chrono_literals;

// Only the first three numbers count, and a missing one reads as 0. For "1.10.0" against "1.9.9",
// 1 equals 1, then 10 beats 9, where a text comparison would put "1" before "9". Pairs listed in
// both directions with false twice, such as "1.7" and "1.7.0", are equal: the answer is true only
// for a strictly newer version, and a suffix like "-beta2" changes nothing.
TEST(PlusRecente, TroisPremiersNombres) {
  struct Cas {
    std::string a, b;
    bool attendu;
  };
  const Cas cas[] = {
      {"1.10.0", "1.9.9", true},
      {"1.9.9", "1.10.0", false},
      {"2", "1.7.0", true},
      {"1.7", "1.7.0", false},
      {"1.7.0", "1.7", false},
      {"1.7.0-beta2", "1.7.0", false},
      {"1.7.0", "1.7.0-beta2", false},
      {"v1.8", "1.7.0", true},
      {"", "0.0.0", false},
      {"0.0.0", "", false},
      {"0.0.1", "", true},
      {"1.007.0", "1.7.0", false},
      {"1.8.0", "1.0007.0", true},
      // Runs longer than any machine integer still compare as numbers.
      {"1.99999999999999999999999.0", "1.99999999999999999999998.9", true},
      {"1.7.0", "1.99999999999999999999999", false},
  };
  for (const auto& c : cas) EXPECT_EQ(plusRecente(c.a, c.b), c.attendu) << c.a << " / " << c.b;
}

TEST(AdresseAcceptee, MemeHoteEtHttpsOuBoucle) {
  struct Cas {
    std::string manifeste, paquet;
    std::string attendu;  // the accepted address, or empty when refused
  };
  const Cas cas[] = {
      {"https://maj.test/v/version.json", "paquet.zip", "https://maj.test/v/paquet.zip"},
      {"https://maj.test/v/version.json", "../p/paquet.zip", "https://maj.test/p/paquet.zip"},
      {"https://maj.test/v/version.json", "/p/paquet.zip", "https://maj.test/p/paquet.zip"},
      {"https://maj.test/version.json", "https://maj.test/paquet.zip", "https://maj.test/paquet.zip"},
      {"https://maj.test/version.json", "https://ailleurs.test/paquet.zip", ""},
      {"https://maj.test/version.json", "//ailleurs.test/paquet.zip", ""},
      {"https://maj.test/version.json", "https://maj.test:8443/paquet.zip", ""},
      {"https://maj.test:8443/version.json", "https://maj.test/paquet.zip", ""},
      {"https://maj.test:443/version.json", "https://maj.test/paquet.zip", ""},
      {"https://maj.test:8443/version.json", "paquet.zip", "https://maj.test:8443/paquet.zip"},
      {"https://maj.test/version.json", "http://maj.test/paquet.zip", ""},
      {"http://maj.test/version.json", "paquet.zip", ""},
      {"http://127.0.0.1:8080/version.json", "paquet.zip", "http://127.0.0.1:8080/paquet.zip"},
      {"http://127.0.0.1:8080/version.json", "http://127.0.0.1:9090/paquet.zip", ""},
      {"http://127.0.0.1:8080/version.json", "http://localhost:8080/paquet.zip", ""},
      {"http://localhost:8080/version.json", "paquet.zip", ""},
  };
  for (const auto& c : cas) {
    auto r = adresseAcceptee(c.manifeste, c.paquet);
    if (c.attendu.empty()) {
      // ASSERT ends the test here because the next line reads the error, which exists only on a
      // refusal.
      ASSERT_FALSE(r) << c.manifeste << " + " << c.paquet;
      EXPECT_TRUE(r.erreur().texte.starts_with("adresse de téléchargement refusée : ")) << r.erreur().texte;
    } else {
      ASSERT_TRUE(r) << c.manifeste << " + " << c.paquet << ": " << r.erreur().texte;
      EXPECT_EQ(*r, c.attendu);
    }
  }
}

// An address that cannot be parsed gives the parser's own error, not the refusal text checked in
// the table above.
TEST(AdresseAcceptee, AdresseIllisibleDonneLErreurDuLecteur) {
  auto r = adresseAcceptee("pas une adresse", "paquet.zip");
  ASSERT_FALSE(r);
  EXPECT_FALSE(r.erreur().texte.empty());
  EXPECT_EQ(r.erreur().texte.find("adresse de téléchargement"), std::string::npos);
}

// Reading stops after the first JSON value, so text behind it does no harm. Names match in any
// case, a repeated name takes its last value, null leaves an empty string, and a "version" nested
// in an unknown member is ignored.
TEST(LireManifeste, PremiereValeurEtNomsSansCasse) {
  struct Cas {
    std::string texte;
    std::string version;
    std::map<std::string, std::string> paquets;
  };
  const Cas cas[] = {
      {R"({"version":"1.8.0","paquets":{"mac-arm64":"m.zip","linux-x64":"l.zip"},"notes":"…"})", "1.8.0",
       {{"mac-arm64", "m.zip"}, {"linux-x64", "l.zip"}}},
      {R"({"VERSION":"2.0","Paquets":{"linux-x64":"l.zip"}})", "2.0", {{"linux-x64", "l.zip"}}},
      {R"({"autre":{"version":"9","paquets":[1,{"a":2}]},"version":"1.8"})", "1.8", {}},
      {R"({"version":"1.8"} suivi de n'importe quoi)", "1.8", {}},
      {R"({"version":null,"paquets":{"linux-x64":null}})", "", {{"linux-x64", ""}}},
      {R"({"version":"1","version":"2"})", "2", {}},
      {"null", "", {}},
      {"  \n{}", "", {}},
  };
  for (const auto& c : cas) {
    auto r = lireManifeste(c.texte);
    ASSERT_TRUE(r) << c.texte << ": " << r.erreur().texte;
    EXPECT_EQ(r->version, c.version) << c.texte;
    EXPECT_EQ(r->paquets, c.paquets) << c.texte;
  }
}

TEST(LireManifeste, ErreursDeLecture) {
  // One text nests 200000 arrays and closes them, the other opens 500000 and closes none. Both
  // must come back as an ordinary error, where a reader recursing once per level could exhaust the
  // stack.
  const std::string profond = R"({"paquets":)" + std::string(200000, '[') + std::string(200000, ']') + "}";
  const std::string ouvert = std::string(500000, '[');
  const std::string cas[] = {
      "",
      "{",
      "pas du JSON",
      R"({"version":1.8})",
      R"({"version":["1.8"]})",
      R"({"paquets":"l.zip"})",
      R"({"paquets":{"linux-x64":{"url":"l.zip"}}})",
      R"({"paquets":{"linux-x64":3}})",
      R"(["1.8"])",
      R"("1.8")",
      "{\"version\":\"\xff\"}",
      profond,
      ouvert,
  };
  for (const auto& texte : cas) {
    auto r = lireManifeste(texte);
    // The print is cut to 60 characters because two of the texts are hundreds of thousands long.
    EXPECT_FALSE(r) << texte.substr(0, 60);
    if (!r) EXPECT_FALSE(r.erreur().texte.empty());
  }
}

// The caller does the cutting, as a bounded download would. In the first text the object is
// complete after 19 characters and only spaces are lost, so it reads normally. In the second the
// cut falls inside the "notes" string, which leaves the JSON unfinished and gives an error.
TEST(LireManifeste, LaValeurCompteMemeAuDelaDeLaLimite) {
  std::string texte = R"({"version":"1.8.0"})" + std::string(TAILLE_MAX_MANIFESTE, ' ');
  auto r = lireManifeste(std::string_view(texte).substr(0, TAILLE_MAX_MANIFESTE));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->version, "1.8.0");
  std::string coupe = R"({"version":"1.8.0","notes":")" + std::string(TAILLE_MAX_MANIFESTE, 'n') + "\"}";
  EXPECT_FALSE(lireManifeste(std::string_view(coupe).substr(0, TAILLE_MAX_MANIFESTE)));
}

// A loopback socket that accepts connections into its queue and never answers.
class ServeurMuet {
 public:
  // Listening is enough for the system to complete incoming connections by itself. Since accept is
  // not called, a client gets connected, sends its request and then waits for a reply.
  ServeurMuet() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address leaves the port at 0, which asks the system for a free one. The port is
    // known only after bind, hence the getsockname call before it is stored.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t taille = sizeof a;
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), taille);
    ::listen(fd_, 4);
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &taille);
    port_ = ntohs(a.sin_port);
  }
  ~ServeurMuet() { ::close(fd_); }
  unsigned short port() const { return port_; }

 private:
  int fd_;
  unsigned short port_;
};

// The lower bound shows that the call really waited for its 300 ms limit, and the upper one leaves
// room for a slow machine. The steady clock keeps changes to the system time out of the measure.
TEST(ChercherVersion, UnServeurMuetEstAbandonneALaLimite) {
  ServeurMuet muet;
  changerLangue("es");
  std::string hote = "127.0.0.1:" + std::to_string(muet.port());
  auto debut = std::chrono::steady_clock::now();
  auto r = chercherVersion("http://" + hote + "/version.json", 300ms);
  auto duree = std::chrono::steady_clock::now() - debut;
  ASSERT_FALSE(r);
  // The message names host and port without the path, in the language set above.
  EXPECT_EQ(r.erreur().texte, "no se puede conectar con " + hote + ". Comprueba tu conexión a Internet");
  EXPECT_GE(duree, 300ms);
  EXPECT_LT(duree, 3s);
}

// An address without a scheme fails, and so does one with a scheme that is well formed but not
// supported. The second gives the "cannot reach" kind of message.
TEST(ChercherVersion, AdresseIllisibleOuSchemaInconnu) {
  EXPECT_FALSE(chercherVersion("version.json"));
  // Only http and https are ever read.
  auto r = chercherVersion("file:///etc/passwd");
  ASSERT_FALSE(r);
  EXPECT_TRUE(r.erreur().texte.starts_with("impossible de joindre")) << r.erreur().texte;
}

}  // namespace
