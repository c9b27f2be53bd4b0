/*
 * Implements the host's system services: starting programs, drawing random tokens, finding its own
 * executable, making folders and writing whole buffers. To start a program, demarrer fills in the
 * spawn's descriptors and attributes through two helpers, then leaves the pid to a background
 * thread that reaps the child. Failures come back as values, an Erreur or an empty optional. The
 * functions share no state of their own.
 */
#include "systeme_unix.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __APPLE__
#include <mach-o/dyld.h>
#include <sys/random.h>
#endif
#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <system_error>
#include <thread>

extern char** environ;

// Takes the number rather than reading errno, since posix_spawnp returns its error code while
// mkdir and write leave theirs in errno.
std::string texteErreurSysteme(int numero) {
  return std::system_category().message(numero);
}

namespace {

constexpr std::size_t OCTETS_JETON = 16;

// The child gets /dev/null for its standard streams and none of the host's
// other descriptors (the listening socket above all).
void preparerDescripteurs(posix_spawn_file_actions_t& actions) {
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
#ifndef __APPLE__
  // Closes descriptor 3 and everything above it; on Apple systems POSIX_SPAWN_CLOEXEC_DEFAULT, set
  // in preparerAttributs, does the same job.
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
#endif
}

void preparerAttributs(posix_spawnattr_t& attributs) {
  short drapeaux = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
#ifdef __APPLE__
  drapeaux |= POSIX_SPAWN_CLOEXEC_DEFAULT;
#endif
  posix_spawnattr_setflags(&attributs, drapeaux);
  // detacher reads the flags back and adds to them, so it has to come after setflags, which would
  // otherwise overwrite POSIX_SPAWN_SETSID.
  detacher(attributs);
  // An empty mask unblocks all signals in the child, which would otherwise inherit the mask of the
  // calling thread.
  sigset_t aucun;
  sigemptyset(&aucun);
  posix_spawnattr_setsigmask(&attributs, &aucun);
  // The host ignores SIGPIPE; an ignored signal would stay ignored in the child.
  sigset_t parDefaut;
  sigemptyset(&parDefaut);
  sigaddset(&parDefaut, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributs, &parDefaut);
}

}  // namespace

void detacher(posix_spawnattr_t& attributs) {
  short drapeaux = 0;
  posix_spawnattr_getflags(&attributs, &drapeaux);
  posix_spawnattr_setflags(&attributs, drapeaux | POSIX_SPAWN_SETSID);
}

Echec demarrer(const std::string& programme, const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  // The pointers borrow from programme and arguments, which outlive the spawn; the closing nullptr
  // marks the end of the list.
  argv.push_back(const_cast<char*>(programme.c_str()));
  for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  preparerDescripteurs(actions);
  posix_spawnattr_t attributs;
  posix_spawnattr_init(&attributs);
  preparerAttributs(attributs);

  pid_t pid = 0;
  int resultat = posix_spawnp(&pid, programme.c_str(), &actions, &attributs, argv.data(), environ);
  // Both objects are released before the result is tested, so the failure path frees them too.
  posix_spawnattr_destroy(&attributs);
  posix_spawn_file_actions_destroy(&actions);
  if (resultat != 0) return Erreur{programme + " : " + texteErreurSysteme(resultat)};

  // pid is captured by value because the thread runs on after demarrer has returned. An
  // interrupted wait is tried again; another error ends the thread.
  std::thread([pid] {
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return std::nullopt;
}

std::string hexadecimal(std::span<const unsigned char> octets) {
  constexpr char CHIFFRES[] = "0123456789abcdef";
  std::string texte;
  for (unsigned char o : octets) {
    // For 0xA7 the high nibble 10 gives 'a', then the low nibble 7 gives '7'.
    texte += CHIFFRES[o >> 4];
    texte += CHIFFRES[o & 0xF];
  }
  return texte;
}

std::optional<std::string> aleatoire() {
  std::array<unsigned char, OCTETS_JETON> octets{};
  // getentropy fills the whole array or fails, so there is no short read to handle; 16 bytes
  // become 32 characters.
  if (::getentropy(octets.data(), octets.size()) != 0) return std::nullopt;
  return hexadecimal(octets);
}

Resultat<std::filesystem::path> cheminExecutable() {
  std::error_code ec;
#ifdef __APPLE__
  // The first call has no buffer and only stores the needed size, terminating null included, in
  // taille.
  std::uint32_t taille = 0;
  ::_NSGetExecutablePath(nullptr, &taille);
  std::string tampon(taille, '\0');
  if (::_NSGetExecutablePath(tampon.data(), &taille) != 0) return Erreur{"chemin du programme introuvable"};
  // Going through c_str() stops at the null, which the size of tampon counts as content.
  std::filesystem::path chemin(tampon.c_str());
#else
  std::filesystem::path chemin = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return Erreur{"/proc/self/exe : " + ec.message()};
#endif
  auto reel = std::filesystem::canonical(chemin, ec);
  if (ec) return Erreur{chemin.string() + " : " + ec.message()};
  return reel;
}

Echec creerDossiers(const std::filesystem::path& dossier) {
  std::filesystem::path chemin;
  for (const auto& partie : dossier) {
    // For a/b this tries a, then a/b; a step that exists already gives EEXIST and is passed over.
    chemin /= partie;
    if (::mkdir(chemin.c_str(), 0755) != 0 && errno != EEXIST) {
      return Erreur{chemin.string() + " : " + texteErreurSysteme(errno)};
    }
  }
  return std::nullopt;
}

Echec ecrireTout(int fd, std::string_view texte) {
  while (!texte.empty()) {
    ssize_t n = ::write(fd, texte.data(), texte.size());
    if (n < 0 && errno == EINTR) continue;
    // A write of 0 bytes sets no errno, so EIO is reported; going round again could loop forever.
    if (n <= 0) return Erreur{texteErreurSysteme(n < 0 ? errno : EIO)};
    texte.remove_prefix(static_cast<std::size_t>(n));
  }
  return std::nullopt;
}
