#include "steam/statistiques.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "catalogue/chemin.hpp"
#include "catalogue/jeu.hpp"
#include "platform/platform.hpp"
#include "steam/motifs_vdf.hpp"
#include "texte/utf8.hpp"

namespace kestravon {

namespace {

// The block's value for `motif`, 0 when absent. A run of digits too long for
// 64 bits is no meaningful statistic: it counts as absent too.
std::uint64_t lire_nombre(std::string_view bloc, const MotifEntree& motif) {
  const auto entree = chercher_entree(bloc, motif);
  if (!entree) return 0;
  std::uint64_t nombre = 0;
  const auto [fin, erreur] =
      std::from_chars(entree->valeur.data(), entree->valeur.data() + entree->valeur.size(), nombre);
  return erreur == std::errc() ? nombre : 0;
}

// `brut` and `copie` are buffers that the users' files share.
void lire_localconfig(const std::string& chemin, SteamData& steam_data, platform::Tampon& brut, std::string& copie) {
  const std::string_view texte =
      sans_sequences_invalides(platform::lire_fichier(chemin, brut), copie);  // read leniently
  for (auto bloc = chercher_bloc_app(texte); bloc; bloc = chercher_bloc_app(texte, bloc->fin)) {
    // A later block for the same app replaces the earlier entry whole.
    steam_data.remplacer(bloc->app_id, {lire_nombre(bloc->texte, kPlaytime), lire_nombre(bloc->texte, kLastPlayed)});
  }
}

}  // namespace

void lire_stats_steam(const std::string& steam_path, SteamData& steam_data) {
  const std::string userdata = joindre_chemin(steam_path, "userdata");
  if (!platform::existe(userdata)) return;
  const auto utilisateurs = platform::lister(userdata);
  if (!utilisateurs) return;
  platform::Tampon brut;
  std::string copie;
  for (const auto& utilisateur : *utilisateurs) {
    const std::string localconfig =
        joindre_chemin(joindre_chemin(joindre_chemin(userdata, utilisateur.nom), "config"), "localconfig.vdf");
    if (platform::existe(localconfig)) lire_localconfig(localconfig, steam_data, brut, copie);
  }
}

std::string formater_temps_de_jeu(std::uint64_t minutes) {
  // printf rounds the exact binary quotient to one decimal, ties to even.
  char texte[48];
  std::snprintf(texte, sizeof texte, "%.1fh", static_cast<double>(minutes) / 60.0);
  if (std::string_view(texte) == "0.0h") return std::string(kAucunTempsDeJeu);
  return texte;
}

}  // namespace kestravon
