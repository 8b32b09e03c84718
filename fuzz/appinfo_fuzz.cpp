// appcache/appinfo.vdf, read from a file as the scan reads it, in a library
// that holds one installed game (app 10) and executables outside its
// folder; and its binary KeyValues alone, with and without a table of key
// names.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "catalogue/chemin.hpp"
#include "fuzz/dossier_fuzz.hpp"
#include "fuzz/visiteur_equilibre.hpp"
#include "steam/appinfo.hpp"
#include "steam/bibliotheques.hpp"
#include "steam/vdf_binaire.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  using namespace kestravon;
  const std::string_view octets = fuzz::texte(donnees, taille);
  const auto& dossier = fuzz::DossierFuzz::instance();
  static const bool monde = [&] {
    dossier.ecrire("Steam/steamapps/appmanifest_10.acf",
                   "\"AppState\" { \"appid\" \"10\" \"name\" \"Jeu\" \"installdir\" \"Jeu\" }");
    dossier.ecrire("Steam/steamapps/common/Jeu/bin/jeu.exe", "MZ");
    dossier.ecrire("Steam/steamapps/common/Jeu/x64/jeu.exe", "MZ");
    dossier.ecrire("Steam/steamapps/common/Autre/dehors.exe", "MZ");
    dossier.ecrire("Steam/dehors.exe", "MZ");
    return true;
  }();
  (void)monde;
  dossier.ecrire("Steam/appcache/appinfo.vdf", octets);
  // The seeds' app ids are small numbers.
  const AppInfo apps = lire_appinfo(dossier.racine() + "/Steam/appcache/appinfo.vdf", {1, 2, 3, 10, 219990});
  for (const auto& [id, app] : apps) programmes_windows(app);

  // Whatever the entries name, the game's program lies in its own folder.
  const std::string steam = dossier.racine() + "/Steam";
  CheminsTraites chemins_traites;
  JeuxBruts jeux_bruts;
  scanner_bibliotheques_steam({.chemin = steam, .native = false}, SteamData(), chemins_traites, jeux_bruts);
  static const std::string jeu = normaliser_chemin(steam + "\\steamapps\\common\\Jeu") + "\\";
  for (const auto& j : jeux_bruts) {
    if (!j["executable"].get_ref<const std::string&>().starts_with(jeu)) std::abort();
  }

  constexpr std::array<std::string_view, 3> kCles{"appinfo", "config", "launch"};
  fuzz::VisiteurEquilibre sans_table, avec_table;
  lire_vdf_binaire(octets, {}, sans_table);
  lire_vdf_binaire(octets, kCles, avec_table);
  return 0;
}
