// The covers Steam keeps on this PC, in each layout the client has used,
// found by app id only.
#include "steam/couvertures.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/monde.hpp"

namespace kestravon {
namespace {

// Each row is a set of files and the one cover expected from it, always for app id 620. Rows with
// two valid images check which one wins; the last two hold near misses, such as 6200p.png or a
// folder named like an image, and must find nothing.
TEST(IndexCouvertures, ChaqueDispositionDeSteamDansSonOrdre) {
  struct Cas {
    const char* nom;
    std::vector<std::string> fichiers;  // under C:\Steam
    const char* attendu;                // under C:\Steam, or "" for none
  } const cas[] = {
      {"rien", {}, ""},
      {"cache d'avant",
       {"appcache/librarycache/620_library_600x900.jpg"},
       R"(appcache\librarycache\620_library_600x900.jpg)"},
      {"cache d'aujourd'hui",
       {"appcache/librarycache/620/library_600x900.jpg"},
       R"(appcache\librarycache\620\library_600x900.jpg)"},
      {"un dossier plus bas",
       {"appcache/librarycache/620/4f2a9c/library_600x900.jpg", "appcache/librarycache/620/logo.png"},
       R"(appcache\librarycache\620\4f2a9c\library_600x900.jpg)"},
      {"l'ancien cache avant le nouveau",
       {"appcache/librarycache/620/library_600x900.jpg", "appcache/librarycache/620_library_600x900.jpg"},
       R"(appcache\librarycache\620_library_600x900.jpg)"},
      {"l'image du joueur avant le cache",
       {"appcache/librarycache/620_library_600x900.jpg", "userdata/1/config/grid/620p.jpg"},
       R"(userdata\1\config\grid\620p.jpg)"},
      {"png avant jpg",
       {"userdata/1/config/grid/620p.jpg", "userdata/1/config/grid/620p.png"},
       R"(userdata\1\config\grid\620p.png)"},
      {"le dernier utilisateur",
       {"userdata/1/config/grid/620p.png", "userdata/2/config/grid/620p.jpg"},
       R"(userdata\2\config\grid\620p.jpg)"},
      {"casse de Windows",
       {"APPCACHE/LibraryCache/620/LIBRARY_600X900.JPG", "userdata/1/config/grid/620P.PNG"},
       R"(userdata\1\config\grid\620P.PNG)"},
      {"d'autres images du même jeu",
       {"userdata/1/config/grid/620.png", "userdata/1/config/grid/620_hero.png", "userdata/1/config/grid/6200p.png",
        "appcache/librarycache/620_header.jpg", "appcache/librarycache/6200_library_600x900.jpg"},
       ""},
      {"un dossier au nom d'image",
       {"userdata/1/config/grid/620p.png/x", "appcache/librarycache/620_library_600x900.jpg/x"},
       ""},
  };
  for (const auto& c : cas) {
    // A new world for each row, so that an image of one layout cannot answer for the next.
    const test::Monde monde;
    const test::MondeActif actif(monde);
    for (const auto& fichier : c.fichiers) test::Monde::ecrire(monde.drive_c() + "/Steam/" + fichier, "image");
    const std::string steam = monde.situer(R"(C:\Steam)");
    // The index is a temporary; `chercher` returns its path by value, so the result outlives it.
    const auto trouvee = IndexCouvertures(steam).chercher("620");
    // An empty `attendu` starts with its closing NUL, so `*c.attendu` is false and the expected
    // path is "" without the Steam prefix.
    EXPECT_EQ(trouvee.value_or(""), *c.attendu ? steam + "\\" + c.attendu : "") << c.nom;
  }
}

TEST(IndexCouvertures, UnAppIdNEstJamaisUnChemin) {
  const test::Monde monde;
  const test::MondeActif actif(monde);
  test::Monde::ecrire(monde.drive_c() + "/Steam/appcache/librarycache/620/library_600x900.jpg", "image");
  // The image that ".." would reach from librarycache, were it joined to the path as an id.
  test::Monde::ecrire(monde.drive_c() + "/Steam/appcache/library_600x900.jpg", "image");
  const IndexCouvertures index(monde.situer(R"(C:\Steam)"));
  // Shows first that a proper id is found here, so the refusals below come from the ids and not
  // from an empty cache.
  ASSERT_TRUE(index.chercher("620"));
  // "62O" ends with a letter, "12345678901" has eleven digits, one more than allowed, and the
  // signs, spaces and newline are not digits.
  for (const char* id : {"", "..", "620\\..", "620/..", "..\\620", "62O", "+620", " 620", "12345678901", "620\n"}) {
    EXPECT_FALSE(index.chercher(id)) << id;
  }
}

// With no Steam folder at all the constructor does not throw: the index is empty and the search
// finds nothing.
TEST(IndexCouvertures, SansSteamRien) {
  const test::Monde monde;
  const test::MondeActif actif(monde);
  EXPECT_FALSE(IndexCouvertures(monde.situer(R"(C:\Steam)")).chercher("620"));
}

}  // namespace
}  // namespace kestravon
