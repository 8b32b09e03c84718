/*
 * Finds, reads and rewrites one zoom value inside an INI text. Reading and writing share a single
 * line-by-line search, so the line that gets replaced is the one a read takes its value from. The
 * search returns views into the text it was given, which must outlive them; the rewrite turns them
 * into offsets in a copy. The file functions wrap these text functions and swallow standard
 * exceptions, falling back to the default zoom or leaving the new one unsaved.
 */
#include "window/reglages_fenetre.hpp"

#include <charconv>
#include <exception>
#include <optional>
#include <system_error>

#include "platform/platform.hpp"
#include "window/zoom.hpp"

namespace kestravon {

namespace {

constexpr std::string_view kSection = "fenetre";
constexpr std::string_view kCleZoom = "zoom";
constexpr std::string_view kBom = "\xEF\xBB\xBF";

std::string_view sans_blancs(std::string_view s) {
  const auto debut = s.find_first_not_of(" \t");
  if (debut == std::string_view::npos) return {};
  return s.substr(debut, s.find_last_not_of(" \t") - debut + 1);
}

// Folds ASCII letters only, whatever the locale; other bytes must match exactly.
bool egaux_sans_casse(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto minuscule = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (minuscule(a[i]) != minuscule(b[i])) return false;
  }
  return true;
}

// One line of the text: where it starts, its text without its ending, and
// where the next one starts.
struct Ligne {
  std::size_t debut;
  std::string_view texte;
  std::size_t suivante;
};

// The next start is past `debut` whenever `debut` is inside the text, so a loop over lines ends. A
// last line without '\n' ends at the text's size.
Ligne ligne_a(std::string_view texte, std::size_t debut) {
  const auto fin = texte.find('\n', debut);
  const std::size_t suivante = fin == std::string_view::npos ? texte.size() : fin + 1;
  std::string_view contenu = texte.substr(debut, (fin == std::string_view::npos ? texte.size() : fin) - debut);
  if (contenu.ends_with('\r')) contenu.remove_suffix(1);
  if (debut == 0 && contenu.starts_with(kBom)) contenu.remove_prefix(kBom.size());
  return {debut, contenu, suivante};
}

// A section's name, for a "[name]" line.
std::optional<std::string_view> section_de(std::string_view ligne) {
  ligne = sans_blancs(ligne);
  if (!ligne.starts_with('[')) return std::nullopt;
  const auto fin = ligne.find(']');
  if (fin == std::string_view::npos) return std::nullopt;
  return sans_blancs(ligne.substr(1, fin - 1));
}

// Where the settings' section and its zoom line are in the text.
struct Place {
  std::optional<Ligne> section;
  std::optional<Ligne> zoom;
  // Without quotes or outer blanks; meaningful only when `zoom` is set.
  std::string_view valeur;
};

// A zoom line is reported even when its value is no number, so that a rewrite replaces it instead
// of adding a second one.
Place trouver(std::string_view texte) {
  Place place;
  for (std::size_t debut = 0; debut < texte.size();) {
    const Ligne ligne = ligne_a(texte, debut);
    debut = ligne.suivante;
    if (const auto section = section_de(ligne.texte)) {
      if (place.section) break;  // the first section of the name is the one read
      if (egaux_sans_casse(*section, kSection)) place.section = ligne;
      continue;
    }
    if (!place.section) continue;
    const std::string_view contenu = sans_blancs(ligne.texte);
    if (contenu.starts_with(';') || contenu.starts_with('#')) continue;
    const auto egal = contenu.find('=');
    if (egal == std::string_view::npos || !egaux_sans_casse(sans_blancs(contenu.substr(0, egal)), kCleZoom)) continue;
    std::string_view valeur = sans_blancs(contenu.substr(egal + 1));
    // The size check keeps a lone quote from counting as both ends of a pair.
    if (valeur.size() >= 2 && valeur.front() == '"' && valeur.back() == '"') valeur = valeur.substr(1, valeur.size() - 2);
    place.zoom = ligne;
    place.valeur = valeur;
    break;
  }
  return place;
}

std::string en_texte(double zoom) {
  // The shortest form that reads back as the same double fits in 32 characters, with '.' in any
  // locale.
  char texte[32];
  return std::string(texte, std::to_chars(texte, texte + sizeof texte, zoom).ptr);
}

}  // namespace

double zoom_des_reglages(std::string_view texte) {
  const Place place = trouver(texte);
  if (!place.zoom) return kZoomParDefaut;
  double zoom = kZoomParDefaut;
  const auto [fin, erreur] = std::from_chars(place.valeur.data(), place.valeur.data() + place.valeur.size(), zoom);
  // The whole value must be a number: "1,25" stops at the comma and gives the default, not 1.
  if (erreur != std::errc() || fin != place.valeur.data() + place.valeur.size()) return kZoomParDefaut;
  return zoom_valide(zoom);
}

std::string reglages_avec_zoom(std::string_view texte, double zoom) {
  const auto premiere_fin = texte.find('\n');
  const std::string fin_de_ligne =
      premiere_fin != std::string_view::npos && premiere_fin > 0 && texte[premiere_fin - 1] == '\r' ? "\r\n" : "\n";
  const std::string ligne_zoom = std::string(kCleZoom) + "=" + en_texte(zoom);
  const Place place = trouver(texte);
  std::string sortie(texte);
  if (place.zoom) {
    // The view's distance from the start of `texte` is also its offset in the copy. The line's
    // ending lies outside the view and stays, but its indentation and key case are replaced.
    const std::size_t debut = place.zoom->texte.data() - texte.data();
    sortie.replace(debut, place.zoom->texte.size(), ligne_zoom);
  } else if (place.section) {
    std::string ajout = ligne_zoom + fin_de_ligne;
    // A header ending the text unterminated needs its line ending first: "[fenetre]" becomes
    // "[fenetre]\nzoom=1.1\n".
    if (place.section->suivante == texte.size() && !texte.ends_with('\n')) ajout = fin_de_ligne + ajout;
    // Right after the header, so the line cannot fall into a later section.
    sortie.insert(place.section->suivante, ajout);
  } else {
    if (!texte.empty() && !texte.ends_with('\n')) sortie += fin_de_ligne;
    sortie += "[" + std::string(kSection) + "]" + fin_de_ligne + ligne_zoom + fin_de_ligne;
  }
  return sortie;
}

double zoom_garde(std::string_view fichier) {
  try {
    platform::Tampon tampon;
    return zoom_des_reglages(platform::lire_fichier(fichier, tampon, kTailleMaxReglagesFenetre));
  } catch (const std::exception&) {
    return kZoomParDefaut;
  }
}

void garder_zoom(std::string_view fichier, double zoom) {
  try {
    std::string texte;
    // A failed read is caught here, leaving `texte` empty, so that the write below still runs.
    try {
      platform::Tampon tampon;
      texte = platform::lire_fichier(fichier, tampon, kTailleMaxReglagesFenetre);
    } catch (const std::exception&) {
      // No settings file there (a pipe, a huge file): one takes its place.
    }
    platform::ecrire_fichier_atomique(fichier, reglages_avec_zoom(texte, zoom));
  } catch (const std::exception&) {
    // The zoom is lost for the next start only.
  }
}

}  // namespace kestravon
