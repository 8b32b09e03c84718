// A folder of the fuzzing process's own, where a target writes the file its
// reader reads; removed when the process ends. Its Linux path is also a
// rooted Windows path, so the readers take it as it is.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace kestravon::fuzz {

class DossierFuzz {
 public:
  static DossierFuzz& instance() {
    static DossierFuzz dossier;
    return dossier;
  }
  const std::string& racine() const { return racine_; }

  // Writes `contenu` at `relatif` below the folder, folders created as needed.
  void ecrire(const std::string& relatif, std::string_view contenu) const {
    const std::filesystem::path chemin = racine_ + "/" + relatif;
    std::filesystem::create_directories(chemin.parent_path());
    std::ofstream(chemin, std::ios::binary | std::ios::trunc).write(contenu.data(), std::streamsize(contenu.size()));
  }

 private:
  DossierFuzz() {
    std::string modele = (std::filesystem::temp_directory_path() / "kestravon-fuzz-XXXXXX").string();
    if (!mkdtemp(modele.data())) std::abort();
    racine_ = modele;
  }
  ~DossierFuzz() {
    std::error_code ignore;
    std::filesystem::remove_all(racine_, ignore);
  }

  std::string racine_;
};

inline std::string_view texte(const std::uint8_t* donnees, std::size_t taille) {
  return {reinterpret_cast<const char*>(donnees), taille};
}

}  // namespace kestravon::fuzz
