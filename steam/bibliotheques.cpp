#include "steam/bibliotheques.hpp"

#include <charconv>
#include <cstdint>
#include <string_view>
#include <unordered_set>

#include "catalogue/banniere.hpp"
#include "catalogue/chemin.hpp"
#include "platform/platform.hpp"
#include "steam/appinfo.hpp"
#include "steam/executable.hpp"
#include "steam/motifs_vdf.hpp"
#include "steam/outils_steam.hpp"
#include "steam/statistiques.hpp"
#include "texte/ascii.hpp"
#include "texte/utf8.hpp"

namespace kestravon {

namespace {

// Steam's own files are read strictly: a byte that is not UTF-8 fails the file.
std::string_view lire_utf8_strict(const std::string& chemin, platform::Tampon& tampon) {
  const std::string_view texte = platform::lire_fichier(chemin, tampon);
  if (!est_utf8_valide(texte)) throw platform::Erreur(chemin + ": not valid UTF-8");
  return texte;
}

// An install folder is one folder of "common": a separator, "." or ".."
// would lead the executable walk out of the library, up to the disk's root.
bool est_nom_de_dossier(std::string_view nom) {
  return nom != "." && nom != ".." && nom.find_first_of("\\/") == std::string_view::npos;
}

// The file doubles its backslashes: every pair, from left to right, becomes one.
std::string dedoubler_antislashs(std::string_view valeur) {
  std::string chemin;
  chemin.reserve(valeur.size());
  for (std::size_t i = 0; i < valeur.size(); ++i) {
    chemin += valeur[i];
    if (valeur[i] == '\\' && i + 1 < valeur.size() && valeur[i + 1] == '\\') ++i;
  }
  return chemin;
}

// "appmanifest_*.acf", the letter case ignored.
bool est_manifeste(std::string_view nom) {
  constexpr std::string_view kDebut = "appmanifest_", kFin = ".acf";
  return nom.size() >= kDebut.size() + kFin.size() && commence_sans_casse_ascii(nom, kDebut) &&
         finit_sans_casse_ascii(nom, kFin);
}

// What an app manifest says of its game.
struct Manifeste {
  std::string steamapps;  // the library's steamapps folder
  std::string nom;
  std::string dossier;  // the install folder's name
  std::optional<std::string> app_id;
};

// The manifest's entries; nullopt when it lacks a name or an install folder.
std::optional<Manifeste> lire_manifeste(const std::string& steamapps, const std::string& fichier,
                                        platform::Tampon& tampon) {
  const std::string_view texte = lire_utf8_strict(joindre_chemin(steamapps, fichier), tampon);
  const auto nom = chercher_entree(texte, kName);
  const auto dossier = chercher_entree(texte, kInstallDir);
  if (!nom || !dossier || !est_nom_de_dossier(dossier->valeur)) return std::nullopt;
  const auto app_id = chercher_entree(texte, kAppId);
  return Manifeste{steamapps, std::string(nom->valeur), std::string(dossier->valeur),
                   app_id ? std::optional<std::string>(app_id->valeur) : std::nullopt};
}

// Every library's manifests, in the libraries' order and each library's
// listing order; a manifest that cannot be read is passed over.
std::vector<Manifeste> lire_manifestes(const std::string& steam_path) {
  std::vector<Manifeste> manifestes;
  platform::Tampon tampon;  // shared by the manifests: one allocation for the scan
  for (const std::string& bibliotheque : lister_bibliotheques_steam(steam_path)) {
    const std::string steamapps = joindre_chemin(bibliotheque, "steamapps");
    std::optional<std::vector<platform::Entree>> entrees;
    try {
      entrees = platform::lister(steamapps);
    } catch (const platform::Erreur&) {
      // A library that cannot be listed yields no game.
    }
    if (!entrees) continue;
    for (const auto& entree : *entrees) {
      if (!est_manifeste(entree.nom)) continue;
      try {
        if (auto m = lire_manifeste(steamapps, entree.nom, tampon)) manifestes.push_back(std::move(*m));
      } catch (const std::exception&) {
        // This manifest alone is skipped.
      }
    }
  }
  return manifestes;
}

// The manifest's app id as appinfo.vdf holds it: a number of 32 bits, not 0.
std::optional<std::uint32_t> app_id_numerique(const Manifeste& m) {
  std::uint32_t id = 0;
  if (!m.app_id) return std::nullopt;
  const char* fin = m.app_id->data() + m.app_id->size();
  const auto [lu, erreur] = std::from_chars(m.app_id->data(), fin, id);
  if (erreur != std::errc() || lu != fin || id == 0) return std::nullopt;  // beyond 32 bits included
  return id;
}

std::unordered_set<std::uint32_t> app_ids_de(const std::vector<Manifeste>& manifestes) {
  std::unordered_set<std::uint32_t> ids;
  for (const Manifeste& m : manifestes) {
    if (const auto id = app_id_numerique(m)) ids.insert(*id);
  }
  return ids;
}

const AppSteam* app_de(const AppInfo& apps, const Manifeste& m) {
  const auto id = app_id_numerique(m);
  const auto it = id ? apps.find(*id) : apps.end();
  return it == apps.end() ? nullptr : &it->second;
}

// The program of the manifest's game, also added to `chemins_traites`;
// nullopt when Steam lists the app as no game, or it has no acceptable
// executable.
std::optional<std::string> programme_du_jeu(const Manifeste& m, const AppSteam* app, bool native,
                                            CheminsTraites& chemins_traites) {
  if (app ? n_est_pas_un_jeu(*app) : est_outil_de_steam(m.app_id.value_or(""), m.dossier)) return std::nullopt;
  // Nothing at `common` and nothing to list there come to the same: no
  // executable, no record. The first listing tells, without a stat.
  const std::string common = joindre_chemin(joindre_chemin(m.steamapps, "common"), m.dossier);
  if (app) {
    if (auto executable = choisir_programme_de_steam(common, programmes_windows(*app), chemins_traites))
      return executable;
  }
  return choisir_executable(common, chemins_traites, native);
}

std::string chemin_appinfo(const std::string& steam_path) {
  return joindre_chemin(joindre_chemin(steam_path, "appcache"), "appinfo.vdf");
}

}  // namespace

std::vector<std::string> lister_bibliotheques_steam(const std::string& steam_path) {
  std::vector<std::string> paths{steam_path};
  const std::string vdf = joindre_chemin(joindre_chemin(steam_path, "steamapps"), "libraryfolders.vdf");
  if (!platform::existe(vdf)) return paths;
  platform::Tampon tampon;
  const std::string_view texte = lire_utf8_strict(vdf, tampon);
  std::unordered_set<std::string> deja_vus{steam_path};
  for (auto entree = chercher_entree(texte, kPath); entree; entree = chercher_entree(texte, kPath, entree->fin)) {
    std::string chemin = dedoubler_antislashs(entree->valeur);
    if (deja_vus.insert(chemin).second) paths.push_back(std::move(chemin));
  }
  return paths;
}

void scanner_bibliotheques_steam(const InstallationSteam& steam, const SteamData& steam_data,
                                 CheminsTraites& chemins_traites, JeuxBruts& jeux_bruts, std::stop_token arret) {
  const std::vector<Manifeste> manifestes = lire_manifestes(steam.chemin);
  // Read once, for the installed apps alone: the file holds every app the
  // client has ever seen.
  const AppInfo apps = lire_appinfo(chemin_appinfo(steam.chemin), app_ids_de(manifestes));
  for (const Manifeste& m : manifestes) {
    if (arret.stop_requested()) return;
    try {
      auto executable = programme_du_jeu(m, app_de(apps, m), steam.native, chemins_traites);
      if (!executable) continue;
      const StatsJeu* stats = m.app_id ? steam_data.trouver(*m.app_id) : nullptr;
      jeux_bruts.push_back(creer_jeu(m.nom, kPlateformeSteam, std::move(*executable),
                                     m.app_id ? url_banniere_steam(*m.app_id) : url_banniere_avatar(m.nom),
                                     formater_temps_de_jeu(stats ? stats->minutes : 0),
                                     stats ? stats->dernier_lancement : 0));
    } catch (const std::exception&) {
      // This game alone is skipped; the records already appended stay.
    }
  }
}

std::optional<std::string> app_id_du_programme(const InstallationSteam& steam, std::string_view executable) {
  const std::string programme = normaliser_chemin(executable);
  // The scan again, for the manifests of the program's install folder alone:
  // only they compete for the programs there, in the same order.
  std::vector<Manifeste> manifestes;
  for (Manifeste& m : lire_manifestes(steam.chemin)) {
    const std::string dossier =
        normaliser_chemin(joindre_chemin(joindre_chemin(m.steamapps, "common"), m.dossier)) + "\\";
    if (programme.starts_with(dossier)) manifestes.push_back(std::move(m));
  }
  if (manifestes.empty()) return std::nullopt;
  const AppInfo apps = lire_appinfo(chemin_appinfo(steam.chemin), app_ids_de(manifestes));
  CheminsTraites chemins_traites;
  for (const Manifeste& m : manifestes) {
    try {
      if (programme_du_jeu(m, app_de(apps, m), steam.native, chemins_traites) != programme) continue;
    } catch (const std::exception&) {
      continue;
    }
    // Steam's app ids are numbers of 32 bits: any other text names no game to ask Steam for.
    const auto id = app_id_numerique(m);
    return id ? std::optional<std::string>(std::to_string(*id)) : std::nullopt;
  }
  return std::nullopt;  // no Steam record's program: a file added by hand, say
}

}  // namespace kestravon
