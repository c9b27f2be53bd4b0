#pragma once
// The host's log: one French line per event, each prefixed with the local
// date and time, in journal.txt of the configuration folder.
#include <ctime>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

#include "erreur.h"

inline constexpr std::string_view DOSSIER_JOURNAL = "TableurGrivo";
inline constexpr std::string_view FICHIER_JOURNAL = "journal.txt";
// A larger log is started afresh rather than trimmed.
inline constexpr std::uintmax_t TAILLE_MAX_JOURNAL = 262144;

// "2026/12/15 09:05:03 message" and a line feed.
std::string ligneJournal(const std::tm& quand, std::string_view message);

class Journal {
 public:
  Journal() = default;
  Journal(const Journal&) = delete;
  Journal& operator=(const Journal&) = delete;
  ~Journal();

  // Until this succeeds, lines go to the standard error stream.
  Echec ouvrir(const std::filesystem::path& dossierConfiguration);
  void ecrire(std::string_view message);

 private:
  std::mutex verrou_;
  int fd_ = -1;
};

// The process-wide log.
Journal& journal();
void journaliser(std::string_view message);
