#include "launcher/scan.hpp"

#include "catalogue/jeux_perso.hpp"
#include "steam/bibliotheques.hpp"
#include "steam/installation.hpp"
#include "steam/statistiques.hpp"

namespace kestravon {

JeuxBruts scanner_catalogue(std::stop_token arret) {
  JeuxBruts jeux_bruts;
  CheminsTraites chemins_traites;
  SteamData steam_data;

  try {
    if (const auto steam = lire_chemin_steam()) {
      try {
        lire_stats_steam(steam->chemin, steam_data);
      } catch (...) {
        // Statistics read so far stay; games without them show "0h" and 0.
      }
      scanner_bibliotheques_steam(*steam, steam_data, chemins_traites, jeux_bruts, arret);
    }
  } catch (...) {
    // The Steam records appended so far stay; the custom games still follow.
  }

  if (arret.stop_requested()) return jeux_bruts;
  try {
    charger_jeux_perso(chemins_traites, jeux_bruts);
  } catch (...) {
    // The custom games listed so far stay.
  }
  return jeux_bruts;
}

}  // namespace kestravon
