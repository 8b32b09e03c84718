/*
 * Finds the portrait cover of a Steam game on disk from its app id. The constructor lists each
 * user's grid folder and the client's cache once and files the paths by app id. `chercher` then
 * answers from those maps, and lists folders only for a game that has one of its own in the cache.
 * Ids pass `est_app_id` on both sides, so the text joined to the cache path as an id is digits and
 * nothing else.
 */
#include "steam/couvertures.hpp"

#include <utility>

#include "catalogue/chemin.hpp"
#include "platform/platform.hpp"
#include "texte/ascii.hpp"

namespace kestravon {

namespace {

constexpr std::string_view kImageDuCache = "library_600x900.jpg";

// The app id of a name "<id><fin>", any letter case; empty when it is not one.
std::string_view app_id_devant(std::string_view nom, std::string_view fin) {
  // The ending must be checked before the subtraction below, which would wrap on a name shorter
  // than `fin`. "620p.png" with "p.png" leaves 8 - 5 = 3 characters, "620".
  if (!finit_sans_casse_ascii(nom, fin)) return {};
  const std::string_view id = nom.substr(0, nom.size() - fin.size());
  return est_app_id(id) ? id : std::string_view();
}

// The file `nom` of `dossier`, any letter case, as the folder names it.
std::optional<std::string> fichier_dans(const std::string& dossier, std::string_view nom) {
  const auto entrees = platform::lister(dossier);
  if (!entrees) return std::nullopt;
  for (const auto& entree : *entrees) {
    if (entree.est_fichier && egal_sans_casse_ascii(entree.nom, nom)) return joindre_chemin(dossier, entree.nom);
  }
  return std::nullopt;
}

}  // namespace

bool est_app_id(std::string_view texte) { return texte.size() <= 10 && est_nombre_ascii(texte); }

IndexCouvertures::IndexCouvertures(std::string_view steam_path)
    : cache_(joindre_chemin(joindre_chemin(steam_path, "appcache"), "librarycache")) {
  const std::string userdata = joindre_chemin(steam_path, "userdata");
  if (const auto utilisateurs = platform::lister(userdata)) {
    for (const auto& utilisateur : *utilisateurs) {
      if (!utilisateur.est_dossier) continue;
      const std::string grille =
          joindre_chemin(joindre_chemin(joindre_chemin(userdata, utilisateur.nom), "config"), "grid");
      const auto images = platform::lister(grille);
      if (!images) continue;
      // Kept apart for each user, because the listing may give the jpg before or after the png.
      // The order of the two merges below decides between them.
      std::unordered_map<std::string, std::string> png, jpg;
      for (const auto& image : *images) {
        if (!image.est_fichier) continue;
        if (const auto id = app_id_devant(image.nom, "p.png"); !id.empty()) {
          png[std::string(id)] = joindre_chemin(grille, image.nom);
        } else if (const auto id_jpg = app_id_devant(image.nom, "p.jpg"); !id_jpg.empty()) {
          jpg[std::string(id_jpg)] = joindre_chemin(grille, image.nom);
        }
      }
      // This user's png wins over their jpg; either wins over an earlier user's.
      for (auto& [id, chemin] : jpg) art_[id] = std::move(chemin);
      for (auto& [id, chemin] : png) art_[id] = std::move(chemin);
    }
  }
  if (const auto entrees = platform::lister(cache_)) {
    for (const auto& entree : *entrees) {
      if (entree.est_fichier) {
        if (const auto id = app_id_devant(entree.nom, "_library_600x900.jpg"); !id.empty()) {
          // Keeps the first file listed if two names give the same id, unlike `art_`, where a
          // later one replaces it.
          ancien_.try_emplace(std::string(id), joindre_chemin(cache_, entree.nom));
        }
      } else if (entree.est_dossier && !entree.lien_vers_dossier && est_app_id(entree.nom)) {
        // The folder's content is not listed here; `chercher` does it when the game is asked for.
        dossiers_.insert(entree.nom);
      }
    }
  }
}

std::optional<std::string> IndexCouvertures::chercher(std::string_view app_id) const {
  // Refuses other text before it can become part of a path: ".." would otherwise lead out of the
  // cache.
  if (!est_app_id(app_id)) return std::nullopt;
  const std::string id(app_id);
  if (const auto art = art_.find(id); art != art_.end()) return art->second;
  if (const auto ancien = ancien_.find(id); ancien != ancien_.end()) return ancien->second;
  if (!dossiers_.contains(id)) return std::nullopt;
  const std::string chemin = joindre_chemin(cache_, id);
  if (auto image = fichier_dans(chemin, kImageDuCache)) return image;
  const auto sous_dossiers = platform::lister(chemin);
  if (!sous_dossiers) return std::nullopt;
  // Goes down one level and no further, and does not follow links to folders.
  for (const auto& sous_dossier : *sous_dossiers) {
    if (!sous_dossier.est_dossier || sous_dossier.lien_vers_dossier) continue;
    if (auto image = fichier_dans(joindre_chemin(chemin, sous_dossier.nom), kImageDuCache)) return image;
  }
  return std::nullopt;
}

}  // namespace kestravon
