// The window's settings file: read as Windows reads one, and rewritten with
// nothing but its zoom changed.
#include "window/reglages_fenetre.hpp"

#include <string>

#include <gtest/gtest.h>

#include "tests/monde.hpp"
#include "window/zoom.hpp"

namespace kestravon {
namespace {

TEST(ReglagesFenetre, LeZoomSeLitCommeWindowsLeLit) {
  const struct {
    const char* texte;
    double zoom;
  } cas[] = {
      {"[fenetre]\nzoom=1.25\n", 1.25},
      {"[fenetre]\r\nzoom=1.25\r\n", 1.25},
      {"\xEF\xBB\xBF[fenetre]\nzoom=1.5", 1.5},  // Notepad's mark, no last line ending
      {"[Fenetre]\nZOOM = 1.5\n", 1.5},          // names in any case, blanks around
      {"  [ fenetre ] ; a note\n\tzoom=\"0.8\"\n", 0.8},
      {"[autre]\nzoom=2\n[fenetre]\nlargeur=3\nzoom=0.5\n", 0.5},
      {"[fenetre]\nzoom=0.5\nzoom=2\n", 0.5},  // the first of a name
      {"[fenetre]\n[fenetre]\nzoom=2\n", 1.0},  // the first section of a name
      {"[fenetre]\n; zoom=2\n# zoom=2\n", 1.0},
      {"zoom=2\n[fenetre]\n", 1.0},  // outside any section
      {"[autre]\nzoom=2\n", 1.0},
      {"[fenetre]\nzoom=1.3\n", 1.25},  // between steps: the nearest
      {"[fenetre]\nzoom=40\n", 2.0},
      {"[fenetre]\nzoom=beaucoup\n\xff", 1.0},
      {"[fenetre]\nzoom=1,25\n", 1.0},
      {"[fenetre]\nzoom=nan\n", 1.0},
      {"[fenetre]\nzoom=\n", 1.0},
      {"[fenetre\nzoom=2\n", 1.0},
      {"", 1.0},
  };
  for (const auto& [texte, zoom] : cas) EXPECT_DOUBLE_EQ(zoom_des_reglages(texte), zoom) << texte;
}

TEST(ReglagesFenetre, SeulLeZoomChange) {
  const struct {
    const char* avant;
    const char* apres;
  } cas[] = {
      {"", "[fenetre]\nzoom=1.1\n"},
      {"[fenetre]\nzoom=2\n", "[fenetre]\nzoom=1.1\n"},
      {"; mes réglages\r\n[Fenetre]\r\n  Zoom = 2 \r\nlargeur=3\r\n",
       "; mes réglages\r\n[Fenetre]\r\nzoom=1.1\r\nlargeur=3\r\n"},
      {"[fenetre]\nlargeur=3\n[autre]\nzoom=2\n", "[fenetre]\nzoom=1.1\nlargeur=3\n[autre]\nzoom=2\n"},
      {"[fenetre]", "[fenetre]\nzoom=1.1\n"},
      {"[autre]\nx=1", "[autre]\nx=1\n[fenetre]\nzoom=1.1\n"},
      {"\xEF\xBB\xBF[fenetre]\nzoom=2", "\xEF\xBB\xBF[fenetre]\nzoom=1.1"},
      {"[fenetre]\nzoom=beaucoup\n\xff", "[fenetre]\nzoom=1.1\n\xff"},
  };
  for (const auto& [avant, apres] : cas) {
    EXPECT_EQ(reglages_avec_zoom(avant, 1.1), apres) << avant;
    EXPECT_DOUBLE_EQ(zoom_des_reglages(apres), 1.1) << apres;
  }
  EXPECT_EQ(reglages_avec_zoom("", 0.67), "[fenetre]\nzoom=0.67\n");  // the shortest text of the step
}

TEST(ReglagesFenetre, LeFichierGardeLeZoomEtLeReste) {
  test::Monde monde;
  const std::string fichier = monde.travail() + "/" + kFichierReglagesFenetre;
  EXPECT_DOUBLE_EQ(zoom_garde(fichier), kZoomParDefaut);  // a first start
  garder_zoom(fichier, 1.5);
  EXPECT_DOUBLE_EQ(zoom_garde(fichier), 1.5);
  test::Monde::ecrire(fichier, "[fenetre]\nzoom=1.5\n[plus-tard]\ntheme=sombre\n");
  garder_zoom(fichier, 0.8);
  EXPECT_EQ(test::Monde::lire(fichier), "[fenetre]\nzoom=0.8\n[plus-tard]\ntheme=sombre\n");
  // Too large to be a settings file: the default, and the next zoom writes one in its place.
  test::Monde::ecrire(fichier, "[fenetre]\nzoom=2\n" + std::string(kTailleMaxReglagesFenetre, '#'));
  EXPECT_DOUBLE_EQ(zoom_garde(fichier), kZoomParDefaut);
  garder_zoom(fichier, 1.25);
  EXPECT_EQ(test::Monde::lire(fichier), "[fenetre]\nzoom=1.25\n");
  // A folder that is gone: nothing thrown, the zoom lost for the next start only.
  garder_zoom(monde.travail() + "/absent/" + kFichierReglagesFenetre, 1.5);
}

}  // namespace
}  // namespace kestravon
