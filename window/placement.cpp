/*
 * Works on the client area alone, scaling it and fitting it to the room the frame leaves, and adds
 * the frame back only to centre the whole.
 */
#include "window/placement.hpp"

#include <algorithm>

namespace kestravon {

Zone placement_initial(int largeur, int hauteur, unsigned dpi, const Bords& bords, const Zone& zone_de_travail) {
  // A DPI of 0 counts as 96. The 64-bit type also keeps the products below from overflowing int.
  const long long echelle = dpi == 0 ? 96 : dpi;
  long long client_l = largeur * echelle / 96, client_h = hauteur * echelle / 96;
  const int bords_l = bords.gauche + bords.droite, bords_h = bords.haut + bords.bas;
  const long long place_l = std::max(0, zone_de_travail.largeur() - bords_l);
  const long long place_h = std::max(0, zone_de_travail.hauteur() - bords_h);
  if (client_l > place_l || client_h > place_h) {
    // The side that limits takes all its room, the other follows: the page
    // keeps its shape.
    if (client_l * place_h <= place_l * client_h) {
      // Divides by the unshrunk client_h, so this comes before client_h is replaced: 1920 * 984 /
      // 1080 gives 1749.
      client_l = client_l * place_h / client_h;
      client_h = place_h;
    } else {
      client_h = client_h * place_l / client_l;
      client_l = place_l;
    }
  }
  const int l = static_cast<int>(client_l) + bords_l, h = static_cast<int>(client_h) + bords_h;
  const int gauche = zone_de_travail.gauche + (zone_de_travail.largeur() - l) / 2;
  const int haut = zone_de_travail.haut + (zone_de_travail.hauteur() - h) / 2;
  return {gauche, haut, gauche + l, haut + h};
}

}  // namespace kestravon
