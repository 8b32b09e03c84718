/*
 * Checks zoom gestures and the reading of stored values, including both ends of the steps and
 * numbers that are not finite.
 */
#include "window/zoom.hpp"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace kestravon {
namespace {

TEST(Zoom, LesGestesSuiventLesPaliers) {
  struct Cas {
    double actuel;
    GesteZoom geste;
    double attendu;
  };
  // The NaN row counts as 1.0 before the gesture applies, hence 1.1.
  const Cas cas[] = {
      {1.0, GesteZoom::agrandir, 1.1},
      {1.1, GesteZoom::agrandir, 1.25},
      {1.0, GesteZoom::reduire, 0.9},
      {2.0, GesteZoom::agrandir, 2.0},
      {0.5, GesteZoom::reduire, 0.5},
      {1.75, GesteZoom::retablir, 1.0},
      {1.3, GesteZoom::agrandir, 1.5},  // between steps: from the nearest one
      {std::numeric_limits<double>::quiet_NaN(), GesteZoom::agrandir, 1.1},
  };
  for (const auto& c : cas) {
    // A scoped enum has no stream output of its own, so the gesture is printed as its number.
    EXPECT_DOUBLE_EQ(zoom_apres(c.actuel, c.geste), c.attendu) << c.actuel << " " << static_cast<int>(c.geste);
  }
}

TEST(Zoom, UnReglageStockeDevientUnPalier) {
  EXPECT_DOUBLE_EQ(zoom_valide(1.25), 1.25);
  EXPECT_DOUBLE_EQ(zoom_valide(1.24), 1.25);
  EXPECT_DOUBLE_EQ(zoom_valide(100), 2.0);
  EXPECT_DOUBLE_EQ(zoom_valide(-3), 0.5);
  EXPECT_DOUBLE_EQ(zoom_valide(0), 0.5);
  EXPECT_DOUBLE_EQ(zoom_valide(std::numeric_limits<double>::quiet_NaN()), 1.0);
  // Infinity gives the default, whereas a finite 100 goes to the top step.
  EXPECT_DOUBLE_EQ(zoom_valide(std::numeric_limits<double>::infinity()), 1.0);
}

}  // namespace
}  // namespace kestravon
