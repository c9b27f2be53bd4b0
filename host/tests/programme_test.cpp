/*
 * Checks how a program file is recognised from its first bytes as made for this platform, for
 * another one, or as no known program. Fichier builds headers in memory and hands them out through
 * a read function, so the table of headers needs no file on disk. The last test writes padded
 * files and runs verifierProgramme on them, which adds size, presence and execute permission to
 * the checks. Its samples are chosen from CLE_PLATEFORME, so it expects the same verdicts on
 * either platform.
 */
#include "programme.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "archive.h"
#include "langues.h"
#include "plateforme.h"

namespace {

namespace fs = std::filesystem;

// Bytes written at their offsets in a file that is otherwise zeros.
struct Fichier {
  std::string octets;
  Fichier& a(std::size_t position, std::initializer_list<unsigned> valeurs) {
    // The content grows only when needed, with zeros in the gap. After 7 bytes at 0, writing 4 at
    // 16 gives 20 bytes, of which 7 to 15 are zero.
    if (octets.size() < position + valeurs.size()) octets.resize(position + valeurs.size(), '\0');
    for (unsigned v : valeurs) octets[position++] = static_cast<char>(v);
    return *this;
  }
  // The reader keeps a pointer to this object, which must outlive it. A read near the end returns
  // fewer bytes and one past it returns none, as with a real file. The position test is needed
  // because substr throws beyond the end.
  LireOctets lecteur() const {
    return [this](std::uint64_t p, std::size_t n) { return p < octets.size() ? octets.substr(p, n) : std::string(); };
  }
};

// Type and machine go in at 16 and 18 with the low byte first, whatever `ordre` says. The
// big-endian row of the table thus differs from the accepted executable only in byte 5.
Fichier elf(unsigned classe, unsigned ordre, unsigned type, unsigned machine) {
  return Fichier{}.a(0, {0x7F, 'E', 'L', 'F', classe, ordre, 1}).a(16, {type, 0, machine, 0});
}

// A thin Mach-O header at `position`: magic, processor, file type.
Fichier& macho(Fichier& f, std::size_t position, unsigned processeur, unsigned type = 2) {
  return f.a(position, {0xCF, 0xFA, 0xED, 0xFE, processeur, 0, 0, 0x01})
      .a(position + 12, {type, 0, 0, 0});
}

// The result is a copy made before the local `f` goes away, although macho returns a reference.
Fichier machoSeul(unsigned processeur, unsigned type = 2) {
  Fichier f;
  return macho(f, 0, processeur, type);
}

// A universal binary whose slices sit at 0x1000 apart.
Fichier universel(std::vector<unsigned> processeurs, bool large = false) {
  Fichier f;
  // Universal headers are big-endian, unlike the slices they point to. The last magic byte selects
  // table entries of 20 bytes or, for the 64-bit form, of 32.
  f.a(0, {0xCA, 0xFE, 0xBA, large ? 0xBFu : 0xBEu, 0, 0, 0, static_cast<unsigned>(processeurs.size())});
  std::size_t taille = large ? 32 : 20;
  for (std::size_t i = 0; i < processeurs.size(); ++i) {
    std::size_t p = 8 + i * taille;
    // The value is the second lowest byte of the offset. The first slice has its entry at 8 and
    // 0x10, so offset 0x1000; the second has its entry at 28, or 40 in the large form, and offset
    // 0x2000. One byte is enough for up to 15 slices.
    unsigned debut = 0x10 * static_cast<unsigned>(i + 1);  // × 0x100: 0x1000, 0x2000…
    f.a(p, {0x01, 0, 0, processeurs[i]});
    // The large form has an 8-byte offset field, so the same byte comes four places later.
    if (large) f.a(p + 8, {0, 0, 0, 0, 0, 0, debut, 0});
    else f.a(p + 8, {0, 0, debut, 0});
    macho(f, std::size_t(debut) << 8, processeurs[i]);
  }
  return f;
}

constexpr unsigned X86_64 = 0x07, ARM64 = 0x0C;

TEST(SorteProgramme, TableDesEntetes) {
  using S = SorteProgramme;
  struct Cas {
    std::string nom;
    Fichier f;
    S surLinux, surMac;
  };
  // Each header is judged for both platforms. A Java class starts with the same four bytes as a
  // universal binary, and its version number 52 stands where the slice count would be, yet it must
  // come out as unknown and not as foreign. A universal file is accepted on the Mac as soon as one
  // slice is arm64.
  const Cas cas[] = {
      {"ELF x86-64 executable", elf(2, 1, 2, 62), S::celleCi, S::etrangere},
      {"ELF x86-64 position-independent", elf(2, 1, 3, 62), S::celleCi, S::etrangere},
      {"ELF x86-64 object file", elf(2, 1, 1, 62), S::etrangere, S::etrangere},
      {"ELF arm64", elf(2, 1, 3, 183), S::etrangere, S::etrangere},
      {"ELF 32-bit x86", elf(1, 1, 2, 3), S::etrangere, S::etrangere},
      {"ELF 64-bit big-endian", elf(2, 2, 2, 62), S::etrangere, S::etrangere},
      {"Mach-O arm64", machoSeul(ARM64), S::etrangere, S::celleCi},
      {"Mach-O arm64 library", machoSeul(ARM64, 6), S::etrangere, S::etrangere},
      {"Mach-O x86-64", machoSeul(X86_64), S::etrangere, S::etrangere},
      {"Mach-O 32-bit", Fichier{}.a(0, {0xCE, 0xFA, 0xED, 0xFE, 7}), S::etrangere, S::etrangere},
      {"universal x86-64 + arm64", universel({X86_64, ARM64}), S::etrangere, S::celleCi},
      {"universal 64 with arm64", universel({ARM64}, true), S::etrangere, S::celleCi},
      {"universal x86-64 only", universel({X86_64}), S::etrangere, S::etrangere},
      {"Java class", Fichier{}.a(0, {0xCA, 0xFE, 0xBA, 0xBE, 0, 0, 0, 52}), S::inconnue, S::inconnue},
      {"Windows MZ", Fichier{}.a(0, {'M', 'Z', 0x90}), S::etrangere, S::etrangere},
      {"shell script", Fichier{}.a(0, {'#', '!', '/', 'b', 'i', 'n'}), S::inconnue, S::inconnue},
      {"zeros", Fichier{}.a(0, {0, 0, 0, 0}), S::inconnue, S::inconnue},
      {"empty", Fichier{}, S::inconnue, S::inconnue},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(sorteProgramme("linux-x64", c.f.lecteur()), c.surLinux) << c.nom;
    EXPECT_EQ(sorteProgramme("mac-arm64", c.f.lecteur()), c.surMac) << c.nom;
  }
}

// A program file of this platform's kind.
Fichier programmeDIci() {
  // Any key other than linux-x64 gets the Mac sample.
  return CLE_PLATEFORME == "linux-x64" ? elf(2, 1, 3, 62) : machoSeul(ARM64);
}
// The format is the local one and only the processor differs, so this reaches the "not for this
// computer" message.
Fichier programmeDAilleurs() {
  return CLE_PLATEFORME == "linux-x64" ? elf(2, 1, 3, 183) : machoSeul(X86_64);
}

// The content is taken by value because it is padded to the exact size here. The stream is a
// temporary that closes at the end of its statement, so the file is complete before its mode is
// set. Setting the mode afterwards keeps the creation mask out of the result.
fs::path ecrire(const fs::path& chemin, Fichier f, std::size_t taille, mode_t mode = 0755) {
  f.octets.resize(taille, '\0');
  std::ofstream(chemin, std::ios::binary) << f.octets;
  fs::permissions(chemin, static_cast<fs::perms>(mode));
  return chemin;
}

// The smallest accepted size is 1048576 bytes; 1048575 is refused. A folder gets the same message
// as a missing file, while a wrong size, a missing execute right and an unknown header share
// another.
TEST(VerifierProgramme, TailleSorteEtDroitDExecution) {
  changerLangue("de");
  DossierTemporaire d;
  const std::string absent = "das heruntergeladene Paket enthält das Programm nicht";
  const std::string invalide = "die heruntergeladene Datei ist kein gültiges Programm";
  const std::string ailleurs = "das heruntergeladene Programm ist nicht für diesen Computer (" +
                               std::string(CLE_PLATEFORME) + ")";
  struct Cas {
    std::string nom;
    fs::path chemin;
    std::string attendu;  // empty when accepted
  };
  fs::create_directory(d.chemin() / "dossier");
  // The files are written while the table is being built, so each row needs its own file name.
  const Cas cas[] = {
      {"exactly 1 MiB", ecrire(d.chemin() / "a", programmeDIci(), 1048576), ""},
      {"one byte short", ecrire(d.chemin() / "b", programmeDIci(), 1048575), invalide},
      {"not executable", ecrire(d.chemin() / "c", programmeDIci(), 1048576, 0644), invalide},
      {"another processor", ecrire(d.chemin() / "e", programmeDAilleurs(), 1048576), ailleurs},
      {"a script", ecrire(d.chemin() / "f", Fichier{}.a(0, {'#', '!'}), 1048576), invalide},
      {"missing", d.chemin() / "absent", absent},
      {"a folder", d.chemin() / "dossier", absent},
  };
  for (const auto& c : cas) {
    auto echec = verifierProgramme(c.chemin);
    EXPECT_EQ(echec ? echec->texte : "", c.attendu) << c.nom;
  }
}

}  // namespace
