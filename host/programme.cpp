/*
 * Tells from a file's leading bytes which kind of program it holds, and refuses one that cannot
 * serve on this platform. verifierProgramme opens the file, lends sorteProgramme a reader on its
 * descriptor, then weighs the answer together with the size and the execute bit. The
 * classification sees bytes only through that reader, so it does not depend on a real file.
 */
#include "programme.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>

#include "langues.h"
#include "plateforme.h"

namespace {

constexpr std::uint32_t ELF = 0x7F454C46;  // read big-endian
constexpr std::uint8_t ELF_64_BITS = 2, ELF_PETIT_BOUTIEN = 1;
constexpr std::uint16_t ELF_EXECUTABLE = 2, ELF_EXECUTABLE_PIE = 3, ELF_X86_64 = 62;

constexpr std::uint32_t MACHO_32 = 0xFEEDFACE, MACHO_64 = 0xFEEDFACF;  // read little-endian
// What a big-endian file's magic looks like when read little-endian. These serve only to recognise
// a foreign program.
constexpr std::uint32_t MACHO_32_INVERSE = 0xCEFAEDFE, MACHO_64_INVERSE = 0xCFFAEDFE;
constexpr std::uint32_t MACHO_ARM64 = 0x0100000C, MACHO_EXECUTABLE = 2;
constexpr std::uint32_t UNIVERSEL = 0xCAFEBABE, UNIVERSEL_64 = 0xCAFEBABF;  // read big-endian
// A real universal binary holds a few architectures; a Java class shares its
// magic number but gives a version in the 40s or more there.
constexpr std::uint32_t ARCHITECTURES_MAX = 16;

constexpr std::uint16_t MZ = 0x4D5A;  // read big-endian

// Unsigned integers of the given size and byte order in a piece read from the file.
std::uint64_t entier(std::string_view octets, std::size_t position, std::size_t taille, bool grandBoutien) {
  // Bytes are folded in from the most significant down: CF FA ED FE read little-endian takes k
  // from 3 to 0 and gives 0xFEEDFACF. A byte past the end counts as zero, so callers need not
  // check the length first.
  std::uint64_t v = 0;
  for (std::size_t i = 0; i < taille; ++i) {
    std::size_t k = grandBoutien ? i : taille - 1 - i;
    unsigned char o = position + k < octets.size() ? static_cast<unsigned char>(octets[position + k]) : 0;
    v = (v << 8) | o;
  }
  return v;
}

bool elfX86_64(std::string_view e) {
  // The class is at offset 4, the byte order at 5, the type at 16 and the machine at 18. The last
  // two can be read little-endian because byte 5 has been tested before them.
  return entier(e, 4, 1, true) == ELF_64_BITS && entier(e, 5, 1, true) == ELF_PETIT_BOUTIEN &&
         (entier(e, 16, 2, false) == ELF_EXECUTABLE || entier(e, 16, 2, false) == ELF_EXECUTABLE_PIE) &&
         entier(e, 18, 2, false) == ELF_X86_64;
}

bool machoArm64(std::string_view e) {
  // The processor type is at offset 4 and the file type at 12, so 16 bytes of header are enough.
  return entier(e, 0, 4, false) == MACHO_64 && entier(e, 4, 4, false) == MACHO_ARM64 &&
         entier(e, 12, 4, false) == MACHO_EXECUTABLE;
}

bool macho(std::string_view e) {
  auto magique = entier(e, 0, 4, false);
  return magique == MACHO_32 || magique == MACHO_64 || magique == MACHO_32_INVERSE || magique == MACHO_64_INVERSE;
}

// A universal binary's table of architectures: whether it is one, and
// whether one of its slices is an arm64 executable.
struct Universel {
  bool valide = false;
  bool arm64 = false;
};

Universel universel(const LireOctets& lire) {
  std::string tete = lire(0, 8);
  auto magique = entier(tete, 0, 4, true);
  auto nombre = entier(tete, 4, 4, true);
  if ((magique != UNIVERSEL && magique != UNIVERSEL_64) || nombre == 0 || nombre > ARCHITECTURES_MAX) return {};
  bool large = magique == UNIVERSEL_64;
  // The 64-bit form widens offset and size, hence 32 bytes instead of 20, yet the slice's offset
  // starts at byte 8 in both. With 16 entries at most, the table read stays within 512 bytes.
  std::size_t tailleEntree = large ? 32 : 20;
  std::string table = lire(8, nombre * tailleEntree);
  Universel u{true, false};
  for (std::size_t i = 0; i < nombre && !u.arm64; ++i) {
    std::size_t p = i * tailleEntree;
    if (entier(table, p, 4, true) != MACHO_ARM64) continue;
    auto debut = large ? entier(table, p + 8, 8, true) : entier(table, p + 8, 4, true);
    // The table's word is not enough: the slice's own header must confirm it, else the search goes
    // on.
    u.arm64 = machoArm64(lire(debut, 16));
  }
  return u;
}

std::string lireFichier(int fd, std::uint64_t position, std::size_t n) {
  std::string octets(n, '\0');
  // pread takes its own position, so reads may come in any order. An error gives an empty string,
  // just like a read past the end.
  ssize_t lu = ::pread(fd, octets.data(), n, static_cast<off_t>(position));
  octets.resize(lu > 0 ? static_cast<std::size_t>(lu) : 0);
  return octets;
}

}  // namespace

SorteProgramme sorteProgramme(std::string_view plateforme, const LireOctets& lire) {
  // Twenty bytes reach the end of the ELF machine field, at offsets 18 and 19.
  std::string e = lire(0, 20);
  bool elf = entier(e, 0, 4, true) == ELF;
  Universel u = universel(lire);
  if (plateforme == "linux-x64" && elf && elfX86_64(e)) return SorteProgramme::celleCi;
  if (plateforme == "mac-arm64" && (machoArm64(e) || u.arm64)) return SorteProgramme::celleCi;
  bool connue = elf || macho(e) || u.valide || entier(e, 0, 2, true) == MZ;
  return connue ? SorteProgramme::etrangere : SorteProgramme::inconnue;
}

Echec verifierProgramme(const std::filesystem::path& chemin) {
  int fd = ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat etat {};
  // A folder can be opened for reading too, so the type is checked; both failures then share one
  // message.
  if (fd >= 0 && (::fstat(fd, &etat) != 0 || !S_ISREG(etat.st_mode))) {
    ::close(fd);
    fd = -1;
  }
  if (fd < 0) return erreurTr("le paquet téléchargé ne contient pas le programme");
  auto lire = [fd](std::uint64_t position, std::size_t n) { return lireFichier(fd, position, n); };
  SorteProgramme sorte = sorteProgramme(CLE_PLATEFORME, lire);
  ::close(fd);
  // Without its execute permission the new program could not be started after the swap.
  bool executable = (etat.st_mode & S_IXUSR) != 0;
  // This test comes before the foreign one, so a foreign program that is too small or not
  // executable is reported as invalid.
  if (static_cast<std::uintmax_t>(etat.st_size) < TAILLE_MIN_PROGRAMME || !executable ||
      sorte == SorteProgramme::inconnue) {
    return erreurTr("le fichier téléchargé n'est pas un programme valide");
  }
  if (sorte == SorteProgramme::etrangere) {
    return erreurTr("le programme téléchargé n'est pas fait pour cet ordinateur (%s)", CLE_PLATEFORME);
  }
  return std::nullopt;
}
