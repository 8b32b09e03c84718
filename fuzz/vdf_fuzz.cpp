// The patterns that pick entries out of Steam's key-value files.
#include <cstdlib>

#include "fuzz/dossier_fuzz.hpp"
#include "steam/motifs_vdf.hpp"

namespace {

using namespace kestravon;

bool dans(std::string_view partie, std::string_view texte) {
  return partie.data() >= texte.data() && partie.data() + partie.size() <= texte.data() + texte.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  const std::string_view t = fuzz::texte(donnees, taille);
  for (const MotifEntree* motif : {&kPath, &kName, &kInstallDir, &kAppId, &kPlaytime, &kLastPlayed}) {
    std::size_t depuis = 0;
    while (auto entree = chercher_entree(t, *motif, depuis)) {
      // Matches move forward, inside the text, with a value that has no quote.
      if (entree->fin <= depuis || entree->fin > t.size() || !dans(entree->valeur, t)) std::abort();
      if (entree->valeur.empty() || entree->valeur.find('"') != std::string_view::npos) std::abort();
      depuis = entree->fin;
    }
  }
  std::size_t depuis = 0;
  while (auto bloc = chercher_bloc_app(t, depuis)) {
    if (bloc->fin <= depuis || bloc->fin > t.size() || !dans(bloc->texte, t) || !dans(bloc->app_id, t)) std::abort();
    if (bloc->texte.find('}') != std::string_view::npos) std::abort();
    depuis = bloc->fin;
  }
  return 0;
}
