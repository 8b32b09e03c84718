#include "catalogue/chemin.hpp"

#include <algorithm>
#include <vector>

#include "texte/ascii.hpp"

namespace kestravon {

namespace {

bool est_separateur(char c) { return c == '\\' || c == '/'; }

// Length of the prefix of `p` (backslashes only): drive "C:", UNC share
// "\\server\share" or device "\\?\X" / "\\.\X", without its root backslash.
std::size_t longueur_prefixe(std::string_view p) {
  if (p.size() >= 2 && est_lettre_ascii(p[0]) && p[1] == ':') return 2;
  if (!p.starts_with("\\\\")) return 0;
  if (p.size() >= 4 && (p[2] == '?' || p[2] == '.') && p[3] == '\\') {
    return std::min(p.find('\\', 4), p.size());  // the device's first component
  }
  if (p.size() < 3 || p[2] == '\\') return 0;  // "\\\x" is a rooted path, not a share
  const std::size_t barre_serveur = p.find('\\', 2);
  if (barre_serveur == std::string_view::npos) return p.size();                // "\\server" alone
  if (barre_serveur + 1 < p.size() && p[barre_serveur + 1] == '\\') return 0;  // no share name
  return std::min(p.find('\\', barre_serveur + 1), p.size());
}

}  // namespace

std::string joindre_chemin(std::string_view a, std::string_view b) {
  std::string resultat(a);
  if (!a.empty() && !est_separateur(a.back())) resultat += '\\';
  resultat += b;
  return resultat;
}

std::string normaliser_chemin(std::string_view chemin) {
  std::string p(chemin);
  std::replace(p.begin(), p.end(), '/', '\\');

  std::size_t debut = longueur_prefixe(p);
  const bool racine = debut < p.size() && p[debut] == '\\';
  if (racine) ++debut;
  const std::string_view prefixe = std::string_view(p).substr(0, debut);

  std::vector<std::string_view> composants;
  for (std::size_t pos = debut; pos <= p.size();) {
    std::size_t fin = p.find('\\', pos);
    if (fin == std::string::npos) fin = p.size();
    const std::string_view composant = std::string_view(p).substr(pos, fin - pos);
    pos = fin + 1;
    if (composant.empty() || composant == ".") continue;
    if (composant == "..") {
      if (!composants.empty() && composants.back() != "..") {
        composants.pop_back();
        continue;
      }
      if (racine) continue;  // nothing above a root
    }
    composants.push_back(composant);
  }

  std::string resultat(prefixe);
  for (std::size_t i = 0; i < composants.size(); ++i) {
    if (i > 0) resultat += '\\';
    resultat += composants[i];
  }
  if (resultat.empty()) return ".";
  return resultat;
}

}  // namespace kestravon
