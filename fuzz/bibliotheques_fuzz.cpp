// libraryfolders.vdf, read from a file as the scan reads it.
#include <cstdlib>
#include <set>

#include "fuzz/dossier_fuzz.hpp"
#include "platform/platform.hpp"
#include "steam/bibliotheques.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  using namespace kestravon;
  const auto& dossier = fuzz::DossierFuzz::instance();
  dossier.ecrire("Steam/steamapps/libraryfolders.vdf", fuzz::texte(donnees, taille));
  const std::string steam = dossier.racine() + "/Steam";
  try {
    const auto paths = lister_bibliotheques_steam(steam);
    // Steam's own folder first, and no folder twice.
    if (paths.empty() || paths.front() != steam) std::abort();
    if (std::set<std::string>(paths.begin(), paths.end()).size() != paths.size()) std::abort();
  } catch (const platform::Erreur&) {
    // Not UTF-8: the list cannot be read, as the scan expects.
  }
  return 0;
}
