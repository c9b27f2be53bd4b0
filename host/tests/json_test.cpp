/*
 * Tests the JSON writer: chaineJSON for a single string, and ObjetJSON, whose chained calls add
 * members until ecrit returns the text. Besides what JSON requires, characters that matter inside
 * an HTML script are escaped as well.
 */
#include "json.h"

#include <gtest/gtest.h>

namespace {

struct CasChaine {
  std::string entree;
  std::string attendu;
};

TEST(ChaineJSON, EchappeCeQuiNePeutPasFigurerDansUnScript) {
  const CasChaine cas[] = {
      {"", R"("")"},
      {"abc", R"("abc")"},
      {"a\"b\\c", R"("a\"b\\c")"},
      {"\n\r\t", R"("\n\r\t")"},
      {std::string("\x01\x1f", 2), R"("\u0001\u001f")"},
      {std::string("a\0b", 3), R"("a\u0000b")"},
      {"</script>", R"("\u003c/script\u003e")"},
      {"https://x/v.json?a=1&b=2", R"("https://x/v.json?a=1\u0026b=2")"},
      {"\xE2\x80\xA8|\xE2\x80\xA9", R"("\u2028|\u2029")"},
      {"é ✓ 😀", "\"é ✓ 😀\""},
      {"\xE2\x80\xAA", "\"\xE2\x80\xAA\""},  // a neighbour of the separators stays as it is
      {"a\xFFz", R"("a\ufffdz")"},
      {"\xC3", R"("\ufffd")"},                  // cut sequence
      {"\xC0\xAF", R"("\ufffd\ufffd")"},        // overlong form
      {"\xED\xA0\x80", R"("\ufffd\ufffd\ufffd")"},  // surrogate half
      {"\x7f", "\"\x7f\""},
  };
  for (const auto& c : cas) EXPECT_EQ(chaineJSON(c.entree), c.attendu) << c.entree;
}

TEST(ObjetJSON, CompactDansLOrdreDesMembres) {
  EXPECT_EQ(ObjetJSON().ecrit(), "{}");
  // Members keep the order of the calls, so z stays before a.
  EXPECT_EQ(ObjetJSON().texte("z", "1").entier("a", -1).booleen("m", true).booleen("n", false).ecrit(),
            R"({"z":"1","a":-1,"m":true,"n":false})");
  // A member's name is escaped like its value.
  EXPECT_EQ(ObjetJSON().texte("<", ">").ecrit(), R"({"\u003c":"\u003e"})");
}

}  // namespace
