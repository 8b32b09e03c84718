// Special files where the launcher expects its files: a pipe (which would
// block a plain open for ever) or a link to /dev/zero (which never ends).
// Each is a file that cannot be read, handled by the rule of the step that
// reads it; nothing waits and nothing grows.
#include <sys/stat.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "launcher/launcher_api.hpp"
#include "launcher/scan.hpp"
#include "tests/fichiers_steam.hpp"
#include "tests/monde.hpp"

namespace kestravon {
namespace {

namespace fs = std::filesystem;

class TubesEtPeripheriquesTest : public testing::Test {
 protected:
  void SetUp() override {
    monde_.installer_steam(R"(C:\Steam)");
    const std::string steam = monde_.drive_c() + "/Steam";
    test::Monde::ecrire(steam + "/steamapps/appmanifest_1.acf", test::texte_manifeste("1", "Steam", "Jeu"));
    test::Monde::ecrire(steam + "/steamapps/common/Jeu/jeu.exe", "MZ");
    test::Monde::ecrire(steam + "/userdata/7/config/localconfig.vdf",
                        test::texte_localconfig({{"1", "\"Playtime\" \"60\""}}));
    test::Monde::ecrire(monde_.drive_c() + "/Perso/perso.exe", "MZ");
    test::Monde::ecrire(monde_.drive_c() + "/Perso/autre.exe", "MZ");
    test::Monde::ecrire(monde_.travail() + "/jeux_perso.json",
                        R"([{"nom": "Perso", "executable": "C:\\Perso\\perso.exe"}])");
  }

  std::vector<std::string> noms() const {
    std::vector<std::string> noms;
    for (const auto& jeu : scanner_catalogue()) noms.push_back(jeu["nom"]);
    return noms;
  }

  test::Monde monde_;
  test::MondeActif actif_{monde_};
  test::DossierCourant travail_{monde_.travail()};
};

TEST_F(TubesEtPeripheriquesTest, ChaqueEtapeAppliqueSaRegle) {
  enum class Sorte { pipe, zero };
  struct Cas {
    std::string fichier;  // relative to the prefix
    Sorte sorte;
    std::vector<std::string> listes;
  } const cas[] = {
      // One manifest is skipped; the others are read.
      {"drive_c/Steam/steamapps/appmanifest_2.acf", Sorte::pipe, {"Steam", "Perso"}},
      {"drive_c/Steam/steamapps/appmanifest_2.acf", Sorte::zero, {"Steam", "Perso"}},
      // The statistics stop; the games are still listed.
      {"drive_c/Steam/userdata/7/config/localconfig.vdf", Sorte::pipe, {"Steam", "Perso"}},
      {"drive_c/Steam/userdata/7/config/localconfig.vdf", Sorte::zero, {"Steam", "Perso"}},
      // No library list, or no registry: no Steam part at all.
      {"drive_c/Steam/steamapps/libraryfolders.vdf", Sorte::pipe, {"Perso"}},
      {"drive_c/Steam/steamapps/libraryfolders.vdf", Sorte::zero, {"Perso"}},
      {"system.reg", Sorte::pipe, {"Perso"}},
      // The custom list cannot be read: no custom game.
      {"drive_c/users/jeux_perso.json", Sorte::pipe, {"Steam"}},
      {"drive_c/users/jeux_perso.json", Sorte::zero, {"Steam"}},
  };
  const std::string reg = test::Monde::lire(monde_.prefixe() + "/system.reg");
  const std::string liste = test::Monde::lire(monde_.travail() + "/jeux_perso.json");
  for (const auto& c : cas) {
    // The custom list lives in the working folder.
    const std::string chemin = c.fichier.ends_with("jeux_perso.json") ? monde_.travail() + "/jeux_perso.json"
                                                                      : monde_.prefixe() + "/" + c.fichier;
    const std::string garde = chemin + ".garde";
    if (fs::exists(chemin)) fs::rename(chemin, garde);
    if (c.sorte == Sorte::pipe) {
      ASSERT_EQ(mkfifo(chemin.c_str(), 0600), 0) << chemin;
    } else {
      fs::create_symlink("/dev/zero", chemin);
    }
    EXPECT_EQ(noms(), c.listes) << c.fichier;
    if (c.fichier.ends_with("jeux_perso.json")) {
      // The add cannot read the list: it fails, and the special file stays.
      const auto resultat = LauncherAPI().ajouter_jeu_manuel("Autre", R"(C:\Perso\autre.exe)");
      EXPECT_EQ(resultat["succes"], false) << resultat;
      EXPECT_TRUE(resultat["message"].get<std::string>().ends_with(
          " Message du système : open(jeux_perso.json): not a regular file"))
          << resultat;
      EXPECT_FALSE(fs::is_regular_file(chemin));
    }
    fs::remove(chemin);
    if (fs::exists(garde)) fs::rename(garde, chemin);
  }
  EXPECT_EQ(noms(), (std::vector<std::string>{"Steam", "Perso"}));
  EXPECT_EQ(test::Monde::lire(monde_.prefixe() + "/system.reg"), reg);
  EXPECT_EQ(test::Monde::lire(monde_.travail() + "/jeux_perso.json"), liste);
}

}  // namespace
}  // namespace kestravon
