// The page's zoom: the steps browsers offer, and how Ctrl + plus, minus and 0
// move along them.
#pragma once

namespace kestravon {

inline constexpr double kZoomParDefaut = 1.0;

enum class GesteZoom { agrandir, reduire, retablir };

// The zoom after `geste` from `actuel`; a value between steps (a hand-edited
// setting) counts as its nearest step.
double zoom_apres(double actuel, GesteZoom geste);

// A stored zoom as one of the steps: the nearest; not a number gives the default.
double zoom_valide(double stocke);

}  // namespace kestravon
