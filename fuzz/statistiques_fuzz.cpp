// A user's localconfig.vdf, read from a file as the scan reads it.
#include "fuzz/dossier_fuzz.hpp"
#include "steam/statistiques.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  using namespace kestravon;
  const auto& dossier = fuzz::DossierFuzz::instance();
  dossier.ecrire("Steam/userdata/1/config/localconfig.vdf", fuzz::texte(donnees, taille));
  SteamData steam_data;
  lire_stats_steam(dossier.racine() + "/Steam", steam_data);
  return 0;
}
