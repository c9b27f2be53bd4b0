/*
 * Builds ZIP files through libzip for the tests and gives them a scratch folder that its
 * destructor removes. A libzip failure is thrown as a runtime_error, so a test does not go on with
 * a half-made archive.
 */
#pragma once
// ZIP archives made by the tests, with the names and permissions a package
// could carry.
#include <sys/stat.h>
#include <zip.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

struct EntreeZip {
  std::string nom;  // a folder's ends with "/"
  std::string donnees;
  // Holds the file type as well as the permissions, so a test can also describe an entry that is
  // not a regular file.
  unsigned mode = S_IFREG | 0644;
  zip_uint8_t systeme = ZIP_OPSYS_UNIX;
};

inline void ecrireZip(const std::filesystem::path& chemin, const std::vector<EntreeZip>& entrees) {
  int code = 0;
  zip_t* z = zip_open(chemin.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!z) throw std::runtime_error("zip_open");
  for (const auto& e : entrees) {
    zip_int64_t i;
    if (e.nom.ends_with('/')) {
      // zip_dir_add puts the final slash back itself.
      i = zip_dir_add(z, e.nom.substr(0, e.nom.size() - 1).c_str(), ZIP_FL_ENC_UTF_8);
    } else {
      // The 0 leaves the buffer with the caller; libzip reads it only in zip_close, so entrees
      // must stay alive until then.
      zip_source_t* source = zip_source_buffer(z, e.donnees.data(), e.donnees.size(), 0);
      i = zip_file_add(z, e.nom.c_str(), source, ZIP_FL_ENC_UTF_8);
    }
    if (i < 0) throw std::runtime_error(zip_strerror(z));
    // Unix modes sit in the upper 16 bits: S_IFREG | 0755 is 0x81ED, stored as 0x81ED0000.
    zip_file_set_external_attributes(z, static_cast<zip_uint64_t>(i), 0, e.systeme,
                                     e.systeme == ZIP_OPSYS_UNIX ? static_cast<zip_uint32_t>(e.mode) << 16 : 0);
  }
  if (zip_close(z) != 0) throw std::runtime_error("zip_close");
}

// A temporary folder, deleted with its content.
class DossierTemporaire {
 public:
  DossierTemporaire() {
    std::string modele = (std::filesystem::temp_directory_path() / "grivo-test-XXXXXX").string();
    chemin_ = ::mkdtemp(modele.data());
  }
  ~DossierTemporaire() {
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(chemin_, ec);
  }
  const std::filesystem::path& chemin() const { return chemin_; }

 private:
  std::filesystem::path chemin_;
};
