#include "launcher/scan.hpp"

#include <filesystem>

#include <gtest/gtest.h>

#include "tests/fichiers_steam.hpp"
#include "tests/monde.hpp"

namespace kestravon {
namespace {

// Whatever the registry holds, the scan returns and nothing is written.
TEST(ScanCatalogue, SansJeuEtSansEchec) {
  test::Monde monde;
  test::MondeActif actif(monde);
  EXPECT_TRUE(scanner_catalogue().empty());  // no registry at all

  monde.installer_steam(monde.situer(R"(C:\Steam)"));
  EXPECT_TRUE(scanner_catalogue().empty());
}

// A stage that fails keeps what it gathered, and the stages after it still run.
TEST(ScanCatalogue, UnEchecNArreteQueSonEtape) {
  namespace fs = std::filesystem;
  test::Monde monde;
  test::MondeActif actif(monde);
  test::DossierCourant ici(monde.travail());
  const std::string steam = monde.situer(R"(C:\Steam)");
  monde.installer_steam(steam);
  test::Monde::ecrire(monde.natif(steam) + "/steamapps/libraryfolders.vdf", test::texte_libraryfolders({steam}));
  test::Monde::ecrire(monde.natif(steam) + "/steamapps/appmanifest_10.acf", test::texte_manifeste("10", "Jeu", "Jeu"));
  test::Monde::ecrire(monde.natif(steam) + "/steamapps/common/Jeu/jeu.exe", "MZ");
  // The statistics stage fails: a localconfig.vdf that is a folder cannot be read.
  fs::create_directories(test::chemin_fs(monde.natif(steam) + "/userdata/1/config/localconfig.vdf"));
  test::Monde::ecrire(monde.drive_c() + "/Perso/perso.exe", "MZ");
  const std::string perso = monde.situer(R"(C:\Perso\perso.exe)");
  test::Monde::ecrire(monde.travail() + "/jeux_perso.json",
                      nlohmann::ordered_json::array({{{"nom", "Perso"}, {"executable", perso}}}).dump());

  const JeuxBruts jeux = scanner_catalogue();
  ASSERT_EQ(jeux.size(), 2u);
  EXPECT_EQ(jeux[0]["nom"], "Jeu");
  EXPECT_EQ(jeux[0]["temps_de_jeu"], "0h");
  EXPECT_EQ(jeux[1]["nom"], "Perso");

  // A scan nobody waits for any more stops before its next game.
  std::stop_source arret;
  arret.request_stop();
  EXPECT_TRUE(scanner_catalogue(arret.get_token()).empty());
}

}  // namespace
}  // namespace kestravon
