// Where the window opens and at what size: the page's size at the screen's
// scale, made smaller (keeping its shape) when that would not fit the
// screen's work area, and centred in it.
#pragma once

namespace kestravon {

struct Zone {
  int gauche = 0, haut = 0, droite = 0, bas = 0;
  int largeur() const { return droite - gauche; }
  int hauteur() const { return bas - haut; }
};

// The frame's widths around the client area on each side, at the screen's scale.
struct Bords {
  int gauche = 0, haut = 0, droite = 0, bas = 0;
};

// The window's outer rectangle for a client area of `largeur` x `hauteur`
// at 96 DPI, shown at `dpi` inside `zone_de_travail` (the screen less its
// taskbar).
Zone placement_initial(int largeur, int hauteur, unsigned dpi, const Bords& bords, const Zone& zone_de_travail);

}  // namespace kestravon
