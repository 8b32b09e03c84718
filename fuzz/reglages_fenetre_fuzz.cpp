// The window's settings file: any text gives a zoom step, and once a zoom
// is kept in it, that zoom is read back and keeping it again changes nothing.
#include <cstdlib>
#include <string>

#include "fuzz/dossier_fuzz.hpp"
#include "window/reglages_fenetre.hpp"
#include "window/zoom.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  const std::string_view texte = kestravon::fuzz::texte(donnees, taille);
  const double lu = kestravon::zoom_des_reglages(texte);
  if (kestravon::zoom_valide(lu) != lu) std::abort();
  // A step chosen by the input's length.
  const double zoom = kestravon::zoom_apres(kestravon::zoom_valide(0.5 + double(taille % 16) / 10),
                                            kestravon::GesteZoom::agrandir);
  const std::string garde = kestravon::reglages_avec_zoom(texte, zoom);
  if (kestravon::zoom_des_reglages(garde) != zoom) std::abort();
  if (kestravon::reglages_avec_zoom(garde, zoom) != garde) std::abort();
  return 0;
}
