/*
 * Walks a PATH value from left to right, joins the name to each absolute folder and returns the
 * first candidate that passes the executable test.
 */
#include "platform/linux/recherche_path.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace kestravon::platform {

bool est_executable(const std::string& chemin) {
  struct stat etat {};
  // access alone would accept a folder, whose X bit means it may be entered.
  return ::stat(chemin.c_str(), &etat) == 0 && S_ISREG(etat.st_mode) && ::access(chemin.c_str(), X_OK) == 0;
}

std::optional<std::string> chercher_dans_le_path(std::string_view path, std::string_view nom) {
  std::size_t debut = 0;
  while (debut <= path.size()) {
    std::size_t fin = path.find(':', debut);
    if (fin == std::string_view::npos) fin = path.size();
    const std::string_view dossier = path.substr(debut, fin - debut);
    // Advanced before the skip below, or a relative entry would loop forever; after the last entry
    // it exceeds path.size().
    debut = fin + 1;
    if (!dossier.starts_with('/')) continue;
    std::string candidat(dossier);
    if (!candidat.ends_with('/')) candidat += '/';
    candidat += nom;
    if (est_executable(candidat)) return candidat;
  }
  return std::nullopt;
}

std::optional<std::string> chercher_dans_le_path(std::string_view nom) {
  const char* path = std::getenv("PATH");
  // An unset PATH becomes one empty entry, which is skipped.
  return chercher_dans_le_path(path ? path : "", nom);
}

}  // namespace kestravon::platform
