#include "window/politique_navigation.hpp"

#include "texte/ascii.hpp"

namespace kestravon {

namespace {

int valeur_hexa(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// `texte` with its percent escapes decoded once; nullopt for a broken escape.
std::optional<std::string> decoder(std::string_view texte) {
  std::string decode;
  decode.reserve(texte.size());
  for (std::size_t i = 0; i < texte.size(); ++i) {
    if (texte[i] != '%') {
      decode += texte[i];
      continue;
    }
    if (i + 2 >= texte.size()) return std::nullopt;
    const int haut = valeur_hexa(texte[i + 1]), bas = valeur_hexa(texte[i + 2]);
    if (haut < 0 || bas < 0) return std::nullopt;
    decode += static_cast<char>(haut * 16 + bas);
    i += 2;
  }
  return decode;
}

// A segment refused whatever the file system: "." and "..", also with a
// ";parameter" after them, an empty one, and any name that Windows trims
// (trailing dots and spaces) to another name: "... " may be "..".
bool segment_refuse(std::string_view segment) {
  if (segment.empty()) return true;
  const std::string_view nom = segment.substr(0, segment.find(';'));
  if (nom == "." || nom == "..") return true;
  return segment.back() == '.' || segment.back() == ' ';
}

}  // namespace

std::optional<std::string> chemin_dans_les_ressources(std::string_view uri, std::string_view dossier_uri) {
  if (dossier_uri.empty() || !dossier_uri.ends_with('/') || !uri.starts_with(dossier_uri)) return std::nullopt;
  std::string_view brut = uri.substr(dossier_uri.size());
  brut = brut.substr(0, brut.find_first_of("?#"));
  auto chemin = decoder(brut);
  if (!chemin || chemin->empty() || chemin->find_first_of(std::string_view("\\\0", 2)) != std::string::npos)
    return std::nullopt;
  for (std::size_t debut = 0; debut <= chemin->size();) {
    std::size_t fin = chemin->find('/', debut);
    if (fin == std::string::npos) fin = chemin->size();
    if (segment_refuse(std::string_view(*chemin).substr(debut, fin - debut))) return std::nullopt;
    debut = fin + 1;
  }
  return chemin;
}

bool est_dans_les_ressources(std::string_view uri, std::string_view dossier_uri) {
  return chemin_dans_les_ressources(uri, dossier_uri).has_value();
}

bool est_adresse_web(std::string_view uri) { return uri.starts_with("https://") || uri.starts_with("http://"); }

bool sur_l_hote(std::string_view uri, std::string_view attendu) {
  const auto debut = uri.find("://");
  if (debut == std::string_view::npos) return false;
  std::string_view hote = uri.substr(debut + 3);
  hote = hote.substr(0, hote.find_first_of("/?#:"));
  return egal_sans_casse_ascii(hote, attendu);
}

Navigation decider_navigation(std::string_view uri, bool page_du_lanceur, bool par_le_joueur,
                              std::string_view hote_du_lanceur) {
  if (page_du_lanceur) return Navigation::montrer;
  const bool du_lanceur = !hote_du_lanceur.empty() && sur_l_hote(uri, hote_du_lanceur);
  if (par_le_joueur && est_adresse_web(uri) && !du_lanceur) return Navigation::navigateur;
  return Navigation::refuser;
}

}  // namespace kestravon
