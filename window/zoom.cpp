/*
 * Snaps a zoom to the nearest entry of a fixed table, then moves one entry up or down from there,
 * stopping at the ends.
 */
#include "window/zoom.hpp"

#include <array>
#include <cmath>
#include <cstddef>

namespace kestravon {

namespace {

// Must stay ascending: zoom_apres takes the next index as the larger zoom.
constexpr std::array kPaliers{0.5, 0.67, 0.75, 0.8, 0.9, 1.0, 1.1, 1.25, 1.5, 1.75, 2.0};

std::size_t palier_le_plus_proche(double zoom) {
  std::size_t proche = 0;
  for (std::size_t i = 1; i < kPaliers.size(); ++i) {
    // Strict comparison leaves a tie on the lower step: 1.875 gives 1.75, not 2.0.
    if (std::abs(kPaliers[i] - zoom) < std::abs(kPaliers[proche] - zoom)) proche = i;
  }
  return proche;
}

}  // namespace

double zoom_valide(double stocke) {
  if (!std::isfinite(stocke)) return kZoomParDefaut;
  return kPaliers[palier_le_plus_proche(stocke)];
}

double zoom_apres(double actuel, GesteZoom geste) {
  const std::size_t i = palier_le_plus_proche(std::isfinite(actuel) ? actuel : kZoomParDefaut);
  switch (geste) {
    case GesteZoom::agrandir:
      return kPaliers[i + 1 < kPaliers.size() ? i + 1 : i];
    case GesteZoom::reduire:
      return kPaliers[i > 0 ? i - 1 : 0];
    case GesteZoom::retablir:
      break;
  }
  return kZoomParDefaut;
}

}  // namespace kestravon
