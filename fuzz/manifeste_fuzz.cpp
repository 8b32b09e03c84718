// An app manifest, read from a file as the scan reads it and as a launch
// reads it to find a program's game, in a library that holds one installed
// game and executables outside its "common" folder.
#include <cstdlib>

#include "catalogue/chemin.hpp"
#include "fuzz/dossier_fuzz.hpp"
#include "steam/bibliotheques.hpp"
#include "texte/ascii.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  using namespace kestravon;
  const auto& dossier = fuzz::DossierFuzz::instance();
  static const bool monde = [&] {
    dossier.ecrire("Steam/steamapps/common/Jeu/bin/jeu.exe", "MZ");
    dossier.ecrire("Steam/steamapps/dehors.exe", "MZ");
    dossier.ecrire("Steam/dehors.exe", "MZ");
    return true;
  }();
  (void)monde;
  dossier.ecrire("Steam/steamapps/appmanifest_1.acf", fuzz::texte(donnees, taille));
  const std::string steam = dossier.racine() + "/Steam";
  CheminsTraites chemins_traites;
  JeuxBruts jeux_bruts;
  scanner_bibliotheques_steam({.chemin = steam, .native = true}, SteamData(), chemins_traites, jeux_bruts);
  // Whatever the manifest says, a game's executable lies in the library's "common".
  static const std::string common = normaliser_chemin(steam + "\\steamapps\\common") + "\\";
  for (const auto& jeu : jeux_bruts) {
    if (!jeu["executable"].get_ref<const std::string&>().starts_with(common)) std::abort();
  }
  // Asked which game a program belongs to, the same manifest gives a number or nothing.
  static const std::string programme = steam + "\\steamapps\\common\\Jeu\\bin\\jeu.exe";
  if (const auto app_id = app_id_du_programme({.chemin = steam, .native = true}, programme);
      app_id && !est_nombre_ascii(*app_id))
    std::abort();
  return 0;
}
