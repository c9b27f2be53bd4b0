/*
 * Tests the parsing and comparing of request values: splitting a host into name and port,
 * percent-decoding, picking a query parameter and matching the token. The functions are called
 * with plain strings, and malformed input has to give an empty result.
 */
#include "garde.h"

#include <gtest/gtest.h>

namespace {

TEST(SeparerHote, NomEtPortCommeLesEcritUnNavigateur) {
  struct Cas {
    std::string valeur, nom, port;
  };
  // A refused value empties both parts. A missing port after the colon is accepted, so there only
  // the port is empty. Brackets are dropped from an IPv6 name, and letter case is kept.
  const Cas cas[] = {
      {"127.0.0.1:47815", "127.0.0.1", "47815"},
      {"localhost:47815", "localhost", "47815"},
      {"LOCALHOST:47815", "LOCALHOST", "47815"},
      {"[::1]:47815", "::1", "47815"},
      {"localhost:", "localhost", ""},
      {"127.0.0.1", "", ""},  // no port
      {"[::1]", "", ""},
      {"::1:47815", "", ""},  // too many colons
      {"[::1]x:47815", "", ""},
      {"[::1:47815", "", ""},
      {"a]b:1", "", ""},
      {"", "", ""},
  };
  for (const auto& c : cas) {
    auto [nom, port] = separerHote(c.valeur);
    EXPECT_EQ(nom, c.nom) << c.valeur;
    EXPECT_EQ(port, c.port) << c.valeur;
  }
}

TEST(DecoderPourcent, ChemineEtRequete) {
  // The flag decides what a plus means: itself when false, a space when true. %2B becomes a plus
  // in both.
  EXPECT_EQ(decoderPourcent("/grivo/%66enetre", false), "/grivo/fenetre");
  EXPECT_EQ(decoderPourcent("/a+b%2B", false), "/a+b+");
  EXPECT_EQ(decoderPourcent("a+b%2B", true), "a b+");
  // Cut sequences and digits that are not hexadecimal fail the whole text.
  for (const char* mauvais : {"%", "%4", "%zz", "/a%g1"}) {
    EXPECT_EQ(decoderPourcent(mauvais, false), std::nullopt) << mauvais;
  }
}

TEST(PremiereValeur, PremiereValeurDecodee) {
  struct Cas {
    std::string requete;
    std::optional<std::string> attendu;
  };
  // The first value that decodes wins, so %zz gives way to bon. Names are decoded before they are
  // compared (%6F is 'o'), and a name without an equals sign gives an empty value, distinct from
  // an absent one.
  const Cas cas[] = {
      {"jeton=abc", "abc"},
      {"jeton=abc&jeton=def", "abc"},
      {"x=1&jeton=a%2Bb+c", "a+b c"},
      {"jeton", ""},
      {"jeton=%zz&jeton=bon", "bon"},
      {"jet%6Fn=nom-encode", "nom-encode"},
      {"jetons=abc", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cas) EXPECT_EQ(premiereValeur(c.requete, "jeton"), c.attendu) << c.requete;
}

TEST(JetonEgal, OctetPourOctet) {
  // The refusals differ by the case of one letter, one character missing, one too many, and an
  // empty token.
  EXPECT_TRUE(jetonEgal("0123456789abcdef", "0123456789abcdef"));
  EXPECT_FALSE(jetonEgal("0123456789abcdeF", "0123456789abcdef"));
  EXPECT_FALSE(jetonEgal("0123456789abcde", "0123456789abcdef"));
  EXPECT_FALSE(jetonEgal("0123456789abcdef0", "0123456789abcdef"));
  EXPECT_FALSE(jetonEgal("", "0123456789abcdef"));
}

}  // namespace
