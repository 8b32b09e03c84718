/*
 * Puts one 1280x720 page through a table of screens and compares the four edges exactly, so a
 * change in rounding fails as well as one in the fit.
 */
#include "window/placement.hpp"

#include <gtest/gtest.h>

namespace kestravon {
namespace {

TEST(Placement, LaPageALaTailleDeLEcranSansJamaisLeDepasser) {
  struct Cas {
    const char* ecran;
    unsigned dpi;
    Bords bords;
    Zone zone;
    Zone attendu;
  };
  // At 96 DPI the frame adds 16 to the width and 39 to the height; at 144 DPI, 22 and 56.
  const Bords bords_96{8, 31, 8, 8}, bords_144{11, 45, 11, 11};
  // The tall screen is limited by its width: 1064 remain inside the frame, so the height is 720 *
  // 1064 / 1280 = 598. The last zone leaves no client room: the bare 16x39 frame overhangs it, and
  // (10 - 39) / 2 truncates to -14.
  const Cas cas[] = {
      {"1920x1080 à 100 % : la taille voulue, au centre", 96, bords_96, {0, 0, 1920, 1040}, {312, 140, 1608, 899}},
      {"2560x1440 à 150 % : à l'échelle", 144, bords_144, {0, 0, 2560, 1400}, {309, 132, 2251, 1268}},
      // 1920x1080 at 150 % would need 1942x1136: shrunk to the height, 16:9 kept.
      {"1920x1080 à 150 %", 144, bords_144, {0, 0, 1920, 1040}, {74, 0, 1845, 1040}},
      {"1366x768 à 100 %", 96, bords_96, {0, 0, 1366, 728}, {63, 0, 1303, 728}},
      {"un écran en hauteur, 1080x1920", 96, bords_96, {0, 0, 1080, 1880}, {0, 621, 1080, 1258}},
      {"un second écran à gauche du premier", 96, bords_96, {-1920, 0, 0, 1040}, {-1608, 140, -312, 899}},
      {"une zone plus petite que le cadre", 96, bords_96, {0, 0, 10, 10}, {-3, -14, 13, 25}},
  };
  for (const auto& c : cas) {
    const Zone r = placement_initial(1280, 720, c.dpi, c.bords, c.zone);
    EXPECT_EQ(r.gauche, c.attendu.gauche) << c.ecran;
    EXPECT_EQ(r.haut, c.attendu.haut) << c.ecran;
    EXPECT_EQ(r.droite, c.attendu.droite) << c.ecran;
    EXPECT_EQ(r.bas, c.attendu.bas) << c.ecran;
    // Never larger than the work area, except when even the frame is not.
    if (c.zone.largeur() > 100) {
      EXPECT_LE(r.largeur(), c.zone.largeur()) << c.ecran;
      EXPECT_LE(r.hauteur(), c.zone.hauteur()) << c.ecran;
    }
  }
}

}  // namespace
}  // namespace kestravon
