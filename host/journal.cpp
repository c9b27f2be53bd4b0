/*
 * Formats dated lines and writes each to one descriptor shared by the whole process. A line passes
 * from journaliser through the single Journal to ligneJournal, then out under the lock that ouvrir
 * also takes to swap the descriptor. The folder must exist before the file can be opened.
 */
#include "journal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "systeme_unix.h"

std::string ligneJournal(const std::tm& quand, std::string_view message) {
  char horodatage[80];
  std::snprintf(horodatage, sizeof horodatage, "%04d/%02d/%02d %02d:%02d:%02d ",
                quand.tm_year + 1900, quand.tm_mon + 1, quand.tm_mday,
                quand.tm_hour, quand.tm_min, quand.tm_sec);
  std::string ligne = horodatage;
  ligne += message;
  ligne += '\n';
  return ligne;
}

Journal::~Journal() {
  if (fd_ >= 0) ::close(fd_);
}

Echec Journal::ouvrir(const std::filesystem::path& dossierConfiguration) {
  std::filesystem::path dossier = dossierConfiguration / DOSSIER_JOURNAL;
  if (auto echec = creerDossiers(dossier)) return echec;
  std::filesystem::path fichier = dossier / FICHIER_JOURNAL;
  std::error_code ec;
  auto taille = std::filesystem::file_size(fichier, ec);
  // Size is tested only here, so the file can grow past the limit until the next opening; a
  // missing file sets ec and skips the test.
  if (!ec && taille > TAILLE_MAX_JOURNAL) std::filesystem::remove(fichier, ec);
  int fd = ::open(fichier.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return Erreur{fichier.string() + " : " + texteErreurSysteme(errno)};
  // Locked only once the new descriptor is valid: a failed opening leaves the earlier destination
  // in use.
  std::lock_guard garde(verrou_);
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
  return std::nullopt;
}

void Journal::ecrire(std::string_view message) {
  std::time_t maintenant = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&maintenant, &local);
  std::string ligne = ligneJournal(local, message);
  std::lock_guard garde(verrou_);
  // A log that cannot be written has nowhere to report to.
  ecrireTout(fd_ >= 0 ? fd_ : STDERR_FILENO, ligne);
}

Journal& journal() {
  static Journal leJournal;
  return leJournal;
}

void journaliser(std::string_view message) {
  journal().ecrire(message);
}
