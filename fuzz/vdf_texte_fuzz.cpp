// Steam's text KeyValues reader on any bytes: it never fails, and every
// section it opens it closes, in order.
#include <cstdint>
#include <cstdlib>

#include "fuzz/dossier_fuzz.hpp"
#include "fuzz/visiteur_equilibre.hpp"
#include "steam/vdf_texte.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  using namespace kestravon;
  fuzz::VisiteurEquilibre equilibre;
  lire_vdf_texte(fuzz::texte(donnees, taille), equilibre);
  if (equilibre.ouvertes() != 0) std::abort();
  return 0;
}
