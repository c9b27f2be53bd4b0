/*
 * Tests the translation of the host's messages, where the French text itself is the key.
 * changerLangue sets one language for the process, tr looks a text up, and erreurTr also fills its
 * marks with arguments. Two tests guard the table: its translations must keep the marks of the
 * French, and its keys must be the very texts that the host's sources pass to erreurTr.
 */
#include "langues.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// The placeholders of a text, in order.
std::string marques(std::string_view texte) {
  std::string suite;
  // Stops one short of the end, since each step also reads the next character. "%s répond « %s »"
  // gives "ss".
  for (std::size_t i = 0; i + 1 < texte.size(); ++i) {
    if (texte[i] == '%' && std::string_view("svd").find(texte[i + 1]) != std::string_view::npos) suite += texte[i + 1];
  }
  return suite;
}

TEST(Langues, MessagesTraduitsEtRemplis) {
  struct Cas {
    std::string langue;
    std::string attendu;
  };
  const std::string format = "%s répond « %s »";
  // Codes must match exactly: an empty, unknown or uppercase one falls back to French. The last
  // case thus leaves French in force, which the next test needs when both run in one process.
  const Cas cas[] = {
      {"de", "maj.test:8443 antwortet „304 Not Modified“"},
      {"en", "maj.test:8443 answers “304 Not Modified”"},
      {"es", "maj.test:8443 responde «304 Not Modified»"},
      {"pt", "maj.test:8443 responde “304 Not Modified”"},
      {"fr", "maj.test:8443 répond « 304 Not Modified »"},
      {"", "maj.test:8443 répond « 304 Not Modified »"},
      {"it", "maj.test:8443 répond « 304 Not Modified »"},
      {"DE", "maj.test:8443 répond « 304 Not Modified »"},
  };
  for (const auto& c : cas) {
    changerLangue(c.langue);
    EXPECT_EQ(erreurTr(format, "maj.test:8443", "304 Not Modified").texte, c.attendu) << c.langue;
  }
}

TEST(Langues, SansLangueEncoreToutResteFrancais) {
  // tr translates only; the mark stays until erreurTr fills it.
  EXPECT_EQ(tr("paquet illisible : %v"), "paquet illisible : %v");
  EXPECT_EQ(erreurTr("tu as déjà la dernière version (%s)", "1.7.0").texte, "tu as déjà la dernière version (1.7.0)");
}

TEST(Langues, LaDerniereLangueCompte) {
  changerLangue("en");
  changerLangue("pt");
  EXPECT_EQ(erreurTr("le téléchargement a échoué (%s)", "404 Not Found").texte, "o download falhou (404 Not Found)");
}

TEST(Langues, CleInconnueRendueTellePuisRemplie) {
  changerLangue("de");
  // A text missing from the table serves as its own translation and is still filled, here with a
  // string and a number.
  EXPECT_EQ(erreurTr("rien de tel : %s (%d)", "x", 42).texte, "rien de tel : x (42)");
}

TEST(Langues, ChaqueTraductionGardeLesMarquesDuFrancais) {
  for (auto cle : clesMessages()) {
    for (const char* langue : {"en", "es", "de", "pt"}) {
      auto traduction = traduire(langue, cle);
      // traduire gives the key back when it has no translation, so equality means a missing entry.
      // A translation spelled just like the French would fail here too.
      EXPECT_NE(traduction, cle) << langue << " " << cle;
      EXPECT_EQ(marques(traduction), marques(cle)) << langue << " " << cle;
    }
  }
  // Has to be changed along with the table when a message is added or removed.
  EXPECT_EQ(clesMessages().size(), 19u);
}

TEST(Langues, Remplissage) {
  struct Cas {
    std::string texte;
    std::vector<std::string> arguments;
    std::string attendu;
  };
  // Arguments are used from left to right. A percent sign without s, v or d after it is copied, a
  // mark with no argument left stays, and surplus arguments are dropped.
  const Cas cas[] = {
      {"%s et %v puis %d", {"a", "b", "3"}, "a et b puis 3"},
      {"100 % sûr : %s", {"oui"}, "100 % sûr : oui"},
      {"%s et %s", {"seul"}, "seul et %s"},
      {"fin en %", {"x"}, "fin en %"},
      {"%x reste", {"a"}, "%x reste"},
  };
  for (const auto& c : cas) EXPECT_EQ(remplir(c.texte, c.arguments), c.attendu) << c.texte;
}

TEST(Langues, ArgumentsSurUneLigneEtDeLongueurLisible) {
  // A line break becomes a space, so an argument cannot start what looks like a journal line of
  // its own.
  EXPECT_EQ(argumentMessage("1.8\n2026/01/01 00:00:00 faux"), "1.8 2026/01/01 00:00:00 faux");
  std::string long_(1000, 'a');
  // The limit counts bytes: 300 are kept, then the ellipsis is added.
  EXPECT_EQ(argumentMessage(long_), std::string(300, 'a') + "…");
  // Cut before a character, never in the middle of it.
  std::string accents = std::string(299, 'a') + "éé";
  // The first é takes two bytes, the 300th and the 301st, so the cut moves back to 299.
  EXPECT_EQ(argumentMessage(accents), std::string(299, 'a') + "…");
  EXPECT_EQ(argumentMessage(-1), "-1");
}

// The messages the host makes are exactly those of the table, so none stays
// French by mistake and none is translated for nothing.
TEST(Langues, LesMessagesDuCodeSontCeuxDeLaTable) {
  std::set<std::string> cles, trouvees;
  for (auto cle : clesMessages()) cles.emplace(cle);
  // Captures one or more string literals in a row after the opening bracket. A call or declaration
  // that does not start with a literal is not matched.
  std::regex appel(R"re(erreurTr\(\s*((?:"(?:[^"\\]|\\.)*"\s*)+))re");
  std::regex morceau(R"re("((?:[^"\\]|\\.)*)")re");
  // directory_iterator does not go down into subfolders, so only the .cpp files directly in this
  // folder are read.
  for (const auto& entree : fs::directory_iterator(GRIVO_SOURCES_HOTE)) {
    if (entree.path().extension() != ".cpp") continue;
    std::stringstream contenu;
    contenu << std::ifstream(entree.path()).rdbuf();
    std::string source = contenu.str();
    for (std::sregex_iterator it(source.begin(), source.end(), appel), fin; it != fin; ++it) {
      std::string cle;
      // Copied into a named string because the iterator below keeps pointing into it.
      std::string litteraux = (*it)[1];
      // Joins neighbouring literals without their quotes, as the compiler does, so a message split
      // over two lines gives one key.
      for (std::sregex_iterator m(litteraux.begin(), litteraux.end(), morceau); m != fin; ++m) cle += (*m)[1];
      EXPECT_TRUE(cles.count(cle)) << entree.path().filename() << ": " << cle;
      trouvees.insert(cle);
    }
  }
  // The check in the loop finds texts that lack an entry and names their file; this one also finds
  // entries that no source uses.
  EXPECT_EQ(trouvees, cles);
}

}  // namespace
