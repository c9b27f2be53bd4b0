/*
 * Builds JSON text by appending to strings, with no tree in between. The typed adders of ObjetJSON
 * turn their value into JSON and pass it to membre, which places the commas and escapes the key.
 * chaineJSON does the escaping and relies on longueurUtf8 to tell valid sequences from stray
 * bytes. memeNom stands apart and serves the reading side.
 */
#include "json.h"

#include <cctype>

namespace {

constexpr char HEX[] = "0123456789abcdef";

// Writes the low 16 bits as four hex digits, highest first: 0x2028 is shifted by 12, 8, 4 and 0 to
// give 2, 0, 2, 8. A larger code would lose its top bits; the callers pass at most 0xFFFD.
void echappementU(std::string& sortie, unsigned code) {
  sortie += "\\u";
  for (int decalage = 12; decalage >= 0; decalage -= 4) sortie += HEX[(code >> decalage) & 0xF];
}

// Length of the well-formed UTF-8 sequence starting at i, or 0 when it is not one.
std::size_t longueurUtf8(std::string_view t, std::size_t i) {
  auto octet = [&](std::size_t k) { return static_cast<unsigned char>(t[k]); };
  unsigned char premier = octet(i);
  std::size_t n;
  unsigned min, code;
  if (premier >= 0xC2 && premier <= 0xDF) { n = 2; min = 0x80; code = premier & 0x1F; }
  else if (premier >= 0xE0 && premier <= 0xEF) { n = 3; min = 0x800; code = premier & 0x0F; }
  else if (premier >= 0xF0 && premier <= 0xF4) { n = 4; min = 0x10000; code = premier & 0x07; }
  else return 0;
  if (i + n > t.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if ((octet(i + k) & 0xC0) != 0x80) return 0;
    // For E2 80 A8 the code goes from 0x2 to 0x80 to 0x2028. The minimum then rejects overlong
    // forms such as E0 80 80, whose code is 0.
    code = (code << 6) | (octet(i + k) & 0x3F);
  }
  bool substitut = code >= 0xD800 && code <= 0xDFFF;
  return (code < min || code > 0x10FFFF || substitut) ? 0 : n;
}

}  // namespace

std::string chaineJSON(std::string_view t) {
  std::string sortie = "\"";
  for (std::size_t i = 0; i < t.size();) {
    unsigned char c = static_cast<unsigned char>(t[i]);
    if (c < 0x80) {
      switch (c) {
        case '"': sortie += "\\\""; break;
        case '\\': sortie += "\\\\"; break;
        case '\n': sortie += "\\n"; break;
        case '\r': sortie += "\\r"; break;
        case '\t': sortie += "\\t"; break;
        // Escaped so that the text can never close or open markup in a script element.
        case '<': case '>': case '&': echappementU(sortie, c); break;
        default:
          if (c < 0x20) echappementU(sortie, c);
          else sortie += static_cast<char>(c);
      }
      ++i;
      continue;
    }
    std::size_t n = longueurUtf8(t, i);
    if (n == 0) {
      // JSON text must be Unicode: a stray byte becomes the replacement character.
      echappementU(sortie, 0xFFFD);
      // Only one byte is skipped, so a truncated sequence gives one replacement per byte and an
      // ASCII character right after it is kept.
      ++i;
      continue;
    }
    std::string_view sequence = t.substr(i, n);
    // Line and paragraph separators end a line inside older script parsers.
    if (sequence == "\xE2\x80\xA8") echappementU(sortie, 0x2028);
    else if (sequence == "\xE2\x80\xA9") echappementU(sortie, 0x2029);
    else sortie += sequence;
    i += n;
  }
  return sortie + "\"";
}

// Appends valeurJSON as it stands, so it must already be complete JSON; a repeated key is written
// twice.
ObjetJSON& ObjetJSON::membre(std::string_view cle, std::string_view valeurJSON) {
  // The text starts as a lone brace, so a length of 1 means no member yet and no comma.
  if (membres_.size() > 1) membres_ += ',';
  membres_ += chaineJSON(cle);
  membres_ += ':';
  membres_ += valeurJSON;
  return *this;
}

ObjetJSON& ObjetJSON::texte(std::string_view cle, std::string_view valeur) {
  return membre(cle, chaineJSON(valeur));
}

ObjetJSON& ObjetJSON::entier(std::string_view cle, std::int64_t valeur) {
  return membre(cle, std::to_string(valeur));
}

ObjetJSON& ObjetJSON::booleen(std::string_view cle, bool valeur) {
  return membre(cle, valeur ? "true" : "false");
}

bool memeNom(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}
