#include "platform/linux/casse_wine.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/linux/lecture_dossier.hpp"
#include "platform/linux/noms_windows.hpp"
#include "texte/noms_windows.hpp"

namespace kestravon::platform {

namespace {

// How much of `natif` is never looked up ignoring case: the prefix's
// dosdevices/ and the drive (or unc/), or the root of a rooted path.
std::size_t partie_fixe(std::string_view natif, std::string_view prefixe) {
  const std::string dosdevices = std::string(prefixe) + "/dosdevices/";
  if (natif.starts_with(dosdevices)) {
    const std::size_t barre = natif.find('/', dosdevices.size());
    return barre == std::string_view::npos ? natif.size() : barre;
  }
  return natif.starts_with('/') ? 1 : 0;
}

void joindre(std::string& chemin, std::string_view nom) {
  if (!chemin.empty() && !chemin.ends_with('/')) chemin += '/';
  chemin.append(nom);
}

// The entry of `dossier` whose name is `nom` ignoring letter case; the first
// in Windows' order when Linux holds several.
std::optional<std::string> chercher_sans_casse(const std::string& dossier, std::string_view nom) {
  const int fd = open(dossier.empty() ? "." : dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> trouve;
  lire_entrees(fd, [&](std::string_view entree, unsigned char) {
    if (!nom_possible_sous_windows(entree) || !memes_noms_sans_casse(entree, nom)) return;
    if (!trouve || comparer_noms_windows(entree, *trouve) < 0) trouve = std::string(entree);
  });
  close(fd);
  return trouve;
}

}  // namespace

std::optional<std::string> retrouver_casse(const std::string& natif, std::string_view prefixe) {
  const std::size_t fixe = partie_fixe(natif, prefixe);
  std::string sortie = natif.substr(0, fixe);
  bool change = false;
  bool perdu = false;  // a component found under no name: the rest is kept as given
  std::size_t debut = fixe;
  while (debut < natif.size()) {
    std::size_t fin = natif.find('/', debut);
    if (fin == std::string::npos) fin = natif.size();
    const std::string_view composant = std::string_view(natif).substr(debut, fin - debut);
    debut = fin + 1;
    if (composant.empty()) continue;
    if (!perdu) {
      std::string exact = sortie;
      joindre(exact, composant);
      struct stat info;
      if (lstat(exact.c_str(), &info) == 0) {
        sortie = std::move(exact);
        continue;
      }
      if (errno == ENOENT) {
        if (auto nom = chercher_sans_casse(sortie, composant)) {
          joindre(sortie, *nom);
          change = true;
          continue;
        }
      }
      perdu = true;
    }
    joindre(sortie, composant);
  }
  if (!change) return std::nullopt;
  return sortie;
}

}  // namespace kestravon::platform
