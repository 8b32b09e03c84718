#include "platform/linux/prefixe_wine.hpp"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/linux/noms_windows.hpp"
#include "platform/platform.hpp"
#include "texte/ascii.hpp"

namespace kestravon::platform {

namespace {

// Appends the components of `reste` (split at '\') to `sortie`, '/' between,
// resolving "." and ".." on the text as Windows does: ".." takes off the
// component before it but never goes above the root (the drive, or the
// first `fixes` components: a share's server and name). A relative path
// keeps the ".." it cannot resolve, for the working folder to settle.
// False when a component is a name Windows cannot hold: the path names nothing.
bool ajouter_composants(std::string& sortie, std::string_view reste, bool absolu, std::size_t fixes) {
  std::vector<std::size_t> debuts;  // where each component added, with its separator, starts in `sortie`
  std::size_t ouverts = 0;          // leading ".." kept in a relative path
  std::size_t debut = 0;
  while (debut <= reste.size()) {
    std::size_t fin = reste.find('\\', debut);
    if (fin == std::string_view::npos) fin = reste.size();
    const std::string_view composant = reste.substr(debut, fin - debut);
    debut = fin + 1;
    if (composant.empty() || composant == ".") continue;
    if (composant != ".." && !nom_possible_sous_windows(composant)) return false;
    if (composant == "..") {
      if (debuts.size() > std::max(fixes, ouverts)) {
        sortie.resize(debuts.back());
        debuts.pop_back();
        continue;
      }
      if (absolu) continue;  // "C:\.." is "C:\"
      ++ouverts;
    }
    debuts.push_back(sortie.size());
    if (!sortie.empty() && sortie.back() != '/') sortie += '/';
    sortie.append(composant);
  }
  return true;
}

}  // namespace

std::string prefixe_wine() {
  if (const char* prefixe = std::getenv("WINEPREFIX"); prefixe && *prefixe) return prefixe;
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.wine";
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return std::string(pw->pw_dir) + "/.wine";
  return "/.wine";
}

std::optional<std::string> chemin_linux(std::string_view chemin_windows, std::string_view prefixe) {
  // The system calls would stop at a NUL and name another path: a folder's
  // child would then name the folder itself, and a walk would never end.
  if (chemin_windows.find('\0') != std::string_view::npos) return std::nullopt;
  std::string texte(chemin_windows);
  std::replace(texte.begin(), texte.end(), '/', '\\');
  std::string_view reste = texte;

  bool unc = false;
  if (reste.starts_with("\\\\?\\") || reste.starts_with("\\\\.\\")) {
    reste.remove_prefix(4);
    if (commence_sans_casse_ascii(reste, "UNC\\")) {
      reste.remove_prefix(4);
      unc = true;
    }
  } else if (reste.starts_with("\\\\")) {
    reste.remove_prefix(2);
    unc = true;
  }

  std::string sortie;
  bool absolu = true;
  if (unc) {
    sortie = std::string(prefixe) + "/dosdevices/unc/";
  } else if (reste.size() >= 2 && est_lettre_ascii(reste[0]) && reste[1] == ':') {
    // "C:foo" is taken as "C:\foo": there is no per-drive current folder here.
    sortie = std::string(prefixe) + "/dosdevices/";
    sortie += static_cast<char>(reste[0] | 0x20);
    sortie += ":/";
    reste.remove_prefix(2);
  } else if (reste.starts_with('\\')) {
    sortie = "/";
  } else {
    absolu = false;
  }
  if (!ajouter_composants(sortie, reste, absolu, unc ? 2 : 0)) return std::nullopt;
  // "a\.." is the working folder.
  if (sortie.empty() && !absolu && reste.find_first_not_of('\\') != std::string_view::npos) sortie += '.';
  if (sortie.empty()) return std::nullopt;
  return sortie;
}

std::optional<std::string> chemin_linux(std::string_view chemin_windows) {
  return chemin_linux(chemin_windows, prefixe_wine());
}

}  // namespace kestravon::platform
