#include "window/politique_navigation.hpp"

namespace kestravon {

namespace {

// "." or "..", written plainly or with escaped dots ("%2e").
bool est_segment_point(std::string_view segment) {
  int points = 0;
  for (std::size_t i = 0; i < segment.size(); ++points) {
    if (segment[i] == '.') {
      i += 1;
    } else if (segment.substr(i, 3) == "%2e" || segment.substr(i, 3) == "%2E") {
      i += 3;
    } else {
      return false;
    }
  }
  return points == 1 || points == 2;
}

}  // namespace

bool est_dans_les_ressources(std::string_view uri, std::string_view dossier_uri) {
  if (dossier_uri.empty() || !dossier_uri.ends_with('/') || !uri.starts_with(dossier_uri)) return false;
  std::string_view chemin = uri.substr(dossier_uri.size());
  chemin = chemin.substr(0, chemin.find_first_of("?#"));
  if (chemin.empty()) return false;
  for (std::size_t debut = 0; debut <= chemin.size();) {
    std::size_t fin = chemin.find('/', debut);
    if (fin == std::string_view::npos) fin = chemin.size();
    const std::string_view segment = chemin.substr(debut, fin - debut);
    if (est_segment_point(segment)) return false;
    debut = fin + 1;
  }
  return true;
}

bool est_adresse_web(std::string_view uri) { return uri.starts_with("https://") || uri.starts_with("http://"); }

}  // namespace kestravon
