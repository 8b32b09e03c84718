#include "platform/linux/prefixe_wine.hpp"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "platform/platform.hpp"
#include "texte/ascii.hpp"

namespace kestravon::platform {

namespace {

// Appends the non-empty components of `reste` (split at '\') to `sortie`, '/' between.
void ajouter_composants(std::string& sortie, std::string_view reste) {
  std::size_t debut = 0;
  while (debut <= reste.size()) {
    std::size_t fin = reste.find('\\', debut);
    if (fin == std::string_view::npos) fin = reste.size();
    if (fin > debut) {
      if (!sortie.empty() && sortie.back() != '/') sortie += '/';
      sortie.append(reste.substr(debut, fin - debut));
    }
    debut = fin + 1;
  }
}

}  // namespace

std::string prefixe_wine() {
  if (const char* prefixe = std::getenv("WINEPREFIX"); prefixe && *prefixe) return prefixe;
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.wine";
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return std::string(pw->pw_dir) + "/.wine";
  return "/.wine";
}

std::optional<std::string> chemin_linux(std::string_view chemin_windows, std::string_view prefixe) {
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
  }
  ajouter_composants(sortie, reste);
  if (sortie.empty()) return std::nullopt;
  return sortie;
}

std::optional<std::string> chemin_linux(std::string_view chemin_windows) {
  return chemin_linux(chemin_windows, prefixe_wine());
}

std::optional<std::string> chemin_natif(std::string_view chemin) { return chemin_linux(chemin); }

}  // namespace kestravon::platform
