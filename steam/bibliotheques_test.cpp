// The Steam library reader on small Steam installs built in a temporary Wine prefix.
#include "steam/bibliotheques.hpp"

#include <filesystem>

#include <gtest/gtest.h>

#include "catalogue/banniere.hpp"
#include "launcher/scan.hpp"
#include "tests/fichiers_steam.hpp"
#include "tests/monde.hpp"

namespace kestravon {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

// Windows path text, not yet tied to a prefix. `steam_` below is this path once `situer` has
// placed it in the test's own world.
constexpr const char* kSteam = R"(C:\Program Files (x86)\Steam)";

// Each test gets a world of its own with Steam installed and an empty steamapps folder. A test
// then adds manifests, programs and, when it needs one, a libraryfolders.vdf, and runs the whole
// catalogue scan on them.
class BibliothequesSteamTest : public testing::Test {
 protected:
  void SetUp() override {
    monde_.installer_steam(steam_);
    fs::create_directories(test::chemin_fs(monde_.natif(steam_) + "/steamapps"));
  }

  std::string ici(std::string_view texte) const { return monde_.situer(texte); }

  // A game installed in a library: its manifest and its files (relative to its install folder).
  void jeu(const std::string& bibliotheque, const std::string& app_id, const std::string& nom,
           const std::string& dossier, const std::vector<std::string>& fichiers,
           const std::string& nom_manifeste = "") const {
    const std::string steamapps = monde_.natif(bibliotheque) + "/steamapps";
    // With no `nom_manifeste`, the name is built from the app id: "440" gives appmanifest_440.acf.
    // A test with an empty app id passes a name itself, since the built one would be
    // "appmanifest_.acf".
    test::Monde::ecrire(steamapps + "/" + (nom_manifeste.empty() ? "appmanifest_" + app_id + ".acf" : nom_manifeste),
                        test::texte_manifeste(app_id, nom, dossier));
    // "MZ" is how a Windows program starts. Two bytes are enough here, because a Windows program
    // is chosen by its name and path and not by its content.
    for (const auto& f : fichiers) test::Monde::ecrire(steamapps + "/common/" + dossier + "/" + f, "MZ");
    // Made even when `fichiers` is empty, so that a game without a program still has its install
    // folder.
    fs::create_directories(test::chemin_fs(steamapps + "/common/" + dossier));
  }

  // Keeps the order of the records, which the tests on library order compare.
  static std::vector<std::string> executables(const JeuxBruts& jeux) {
    std::vector<std::string> exes;
    for (const auto& j : jeux) exes.push_back(j["executable"]);
    return exes;
  }

  // Goes through the full catalogue scan, not the Steam scan alone, so a jeux_perso.json in the
  // working folder takes part too.
  JeuxBruts scanner() const { return scanner_catalogue(); }

  // The order of these members matters: the three below are built from `monde_`, so it must be
  // declared before them, and it is then destroyed after them.
  test::Monde monde_;
  test::MondeActif actif_{monde_};
  test::DossierCourant travail_{monde_.travail()};
  const std::string steam_ = monde_.situer(kSteam);
};

// With no libraryfolders.vdf the list still holds the Steam folder itself, and a missing file is
// not an error.
TEST_F(BibliothequesSteamTest, SansLibraryfoldersSeulLeDossierDeSteam) {
  jeu(steam_, "440", "Team Fortress 2", "Team Fortress 2", {"hl2.exe"});
  EXPECT_EQ(lister_bibliotheques_steam(steam_), std::vector<std::string>{steam_});
  const JeuxBruts jeux = scanner();
  ASSERT_EQ(jeux.size(), 1u);
  const json attendu = {{"nom", "Team Fortress 2"},
                        {"plateforme", "Steam"},
                        {"executable", steam_ + R"(\steamapps\common\Team Fortress 2\hl2.exe)"},
                        {"banniere", url_banniere_steam("440")},
                        {"temps_de_jeu", "0h"},
                        {"dernier_lancement", 0}};
  // Compared as text, so the order of the fields counts as well as their values. `attendu` is an
  // ordered_json, which keeps its fields as written above.
  EXPECT_EQ(jeux[0].dump(), attendu.dump());
}

TEST_F(BibliothequesSteamTest, BibliothequesDansLeurOrdreSansDoublon) {
  const std::string autre = ici(R"(D:\Jeux [HD]\Bibliothèque Steam)");  // brackets and accents
  // The file names `steam_` twice, at both ends; the list must keep its first place and drop the
  // second.
  test::Monde::ecrire(monde_.natif(steam_) + "/steamapps/libraryfolders.vdf",
                      test::texte_libraryfolders({steam_, autre, steam_}));
  jeu(autre, "570", "Dota 2", "dota 2 beta", {"game/bin/win64/dota2.exe"});
  jeu(steam_, "730", "Counter-Strike 2", "Counter-Strike Global Offensive", {"game/bin/win64/cs2.exe"});

  EXPECT_EQ(lister_bibliotheques_steam(steam_), (std::vector<std::string>{steam_, autre}));
  // Dota 2 was written first but comes second: the records follow the order of the libraries, not
  // that in which the files were made.
  EXPECT_EQ(
      executables(scanner()),
      (std::vector<std::string>{steam_ + R"(\steamapps\common\Counter-Strike Global Offensive\game\bin\win64\cs2.exe)",
                                autre + R"(\steamapps\common\dota 2 beta\game\bin\win64\dota2.exe)"}));
}

// A manifest with an empty app id still gives a record. Without an id there is no Steam banner to
// point to, so the banner is made from the name, and the statistics stay at zero.
TEST_F(BibliothequesSteamTest, ManifesteSansAppId) {
  jeu(steam_, "", "Mon Jeu", "MonJeu", {"MonJeu.exe"}, "appmanifest_1.acf");
  const JeuxBruts jeux = scanner();
  ASSERT_EQ(jeux.size(), 1u);
  EXPECT_EQ(jeux[0]["banniere"], url_banniere_avatar("Mon Jeu"));
  EXPECT_EQ(jeux[0]["temps_de_jeu"], "0h");
  EXPECT_EQ(jeux[0]["dernier_lancement"], 0);
}

TEST_F(BibliothequesSteamTest, ChoixDeLExecutable) {
  // In order: "launcher" rules out GameLauncher.exe, so the walk goes down into bin; a folder's
  // own files come before its subfolders, so Game.exe beats bin\Tool.exe; "unins" and "redist" are
  // ruled out and .EXE counts as .exe; in the last case two names do not end in .exe and the third
  // is hidden by its leading dot.
  struct Cas {
    std::vector<std::string> fichiers;
    std::string attendu;  // relative to the install folder, "" for no record
  } const cas[] = {
      {{"GameLauncher.exe", "bin/Game.exe"}, R"(bin\Game.exe)"},
      {{"Game.exe", "bin/Tool.exe"}, "Game.exe"},
      {{"unins000.exe", "_CommonRedist/vcredist_x64.exe", "Jeu.EXE"}, "Jeu.EXE"},
      {{"readme.txt", "Game.exe.bak", ".cache.exe"}, ""},
  };
  for (const auto& c : cas) {
    // Starts each case from an empty steamapps, or the programs of the case before would still be
    // candidates.
    fs::remove_all(test::chemin_fs(monde_.natif(steam_) + "/steamapps"));
    jeu(steam_, "10", "Jeu", "Jeu", c.fichiers);
    const JeuxBruts jeux = scanner();
    if (c.attendu.empty()) {
      EXPECT_TRUE(jeux.empty()) << c.fichiers[0];
    } else {
      ASSERT_EQ(jeux.size(), 1u) << c.fichiers[0];
      EXPECT_EQ(jeux[0]["executable"], steam_ + R"(\steamapps\common\Jeu\)" + c.attendu);
    }
  }
}

// An install folder is one folder of "common": a manifest naming anything
// else yields nothing, whatever executables lie where it leads.
TEST_F(BibliothequesSteamTest, DossierDInstallationDUnSeulNom) {
  const std::string steamapps = monde_.natif(steam_) + "/steamapps";
  // Programs laid where the bad names lead: bin/jeu.exe below "Jeu\bin", dehors.exe in the folder
  // that ".." reaches, racine.exe at the root of C:. A name followed by mistake would thus find
  // something and give a record.
  test::Monde::ecrire(steamapps + "/common/Jeu/bin/jeu.exe", "MZ");
  test::Monde::ecrire(steamapps + "/dehors.exe", "MZ");
  test::Monde::ecrire(monde_.drive_c() + "/racine.exe", "MZ");
  // With a NUL, the system would read "Jeu" for the folder and for every
  // folder below it: the walk would never end.
  const std::string dossiers[] = {".",          "..",      R"(..\..\..)", "../../..",
                                  R"(Jeu\bin)", "Jeu/bin", R"(C:\)",      std::string("Jeu\0x", 5)};
  int app_id = 1;
  // The last name is built with its length, 5, because a plain literal would stop at the NUL and
  // give "Jeu", a valid folder.
  for (const std::string& dossier : dossiers) {
    const std::string id = std::to_string(app_id++);
    test::Monde::ecrire(steamapps + "/appmanifest_" + id + ".acf", test::texte_manifeste(id, "Mauvais", dossier));
  }
  EXPECT_TRUE(scanner().empty());
}

TEST_F(BibliothequesSteamTest, MotsExclusDansLesDossiers) {
  // The whole path is looked at: the install folder's name, or a library's.
  jeu(steam_, "1", "Super Launcher", "Super Launcher", {"Super.exe"});
  const std::string redist = ici(R"(C:\Redist\Steam)");
  // The file lists `redist` alone, but the Steam folder is a library in any case, so Super
  // Launcher is looked at as well. Neither Super.exe nor Autre.exe is excluded by its own name.
  test::Monde::ecrire(monde_.natif(steam_) + "/steamapps/libraryfolders.vdf", test::texte_libraryfolders({redist}));
  jeu(redist, "2", "Autre", "Autre", {"Autre.exe"});
  EXPECT_TRUE(scanner().empty());
}

TEST_F(BibliothequesSteamTest, DeuxManifestesPourUnDossier) {
  // Made in another order than their names': manifests and executables are
  // taken in Windows' listing order, by name.
  jeu(steam_, "300", "Troisieme", "Partage", {"b.exe"});
  jeu(steam_, "200", "Second", "Partage", {});
  jeu(steam_, "100", "Premier", "Partage", {"A.exe"});
  // The three manifests share one folder, and a path already in the set of handled ones is passed
  // over: 100 takes A.exe, 200 goes on to b.exe, and 300 finds both taken.
  const JeuxBruts jeux = scanner();
  ASSERT_EQ(jeux.size(), 2u);  // two executables, three manifests: the last one gets none
  EXPECT_EQ(jeux[0]["nom"], "Premier");
  EXPECT_EQ(jeux[0]["executable"], steam_ + R"(\steamapps\common\Partage\A.exe)");
  EXPECT_EQ(jeux[1]["nom"], "Second");
  EXPECT_EQ(jeux[1]["executable"], steam_ + R"(\steamapps\common\Partage\b.exe)");
}

// One bad manifest must not cost the others their records. Number 2 holds a byte that UTF-8 does
// not allow, 3 has neither name nor folder, 5 is a folder itself and 6 has lost its install
// folder; 1 and 4 remain.
TEST_F(BibliothequesSteamTest, ManifestesIllisiblesIgnoresUnParUn) {
  jeu(steam_, "1", "Bon", "Bon", {"bon.exe"});
  test::Monde::ecrire(monde_.natif(steam_) + "/steamapps/appmanifest_2.acf",
                      "\"AppState\" { \"appid\" \"2\" \"name\" \"Mauvais \xFF\" \"installdir\" \"Bon\" }");
  test::Monde::ecrire(monde_.natif(steam_) + "/steamapps/appmanifest_3.acf", "\"AppState\" { \"appid\" \"3\" }");
  test::Monde::ecrire(monde_.natif(steam_) + "/steamapps/APPMANIFEST_4.ACF",
                      test::texte_manifeste("4", "Majuscules", "Maj"));  // letter case of the name ignored
  test::Monde::ecrire(monde_.natif(steam_) + "/steamapps/common/Maj/maj.exe", "MZ");
  fs::create_directories(test::chemin_fs(monde_.natif(steam_) + "/steamapps/appmanifest_5.acf"));  // a folder
  jeu(steam_, "6", "Absent", "Pas installe", {});
  // `jeu` makes the install folder every time, so it has to be removed afterwards to stand for a
  // game that is gone.
  fs::remove_all(test::chemin_fs(monde_.natif(steam_) + "/steamapps/common/Pas installe"));

  std::vector<std::string> noms;
  for (const auto& j : scanner()) noms.push_back(j["nom"]);
  // Sorted because this test is about which manifests are kept, not about their order.
  std::sort(noms.begin(), noms.end());
  EXPECT_EQ(noms, (std::vector<std::string>{"Bon", "Majuscules"}));
}

// When the library list cannot be read, no Steam game is recorded, not even one in the Steam
// folder itself, but the rest of the scan goes on and the personal game is kept.
TEST_F(BibliothequesSteamTest, LibraryfoldersIllisibleSansSteamMaisAvecLesJeuxPerso) {
  jeu(steam_, "1", "Steam", "Steam", {"steam.exe"});
  test::Monde::ecrire(monde_.natif(steam_) + "/steamapps/libraryfolders.vdf",
                      "\"libraryfolders\" { \"path\" \"\xFF\" }");
  test::Monde::ecrire(monde_.drive_c() + "/Perso/perso.exe", "MZ");
  // The raw string keeps both backslashes of each pair, which JSON then reads as one.
  test::Monde::ecrire(monde_.travail() + "/jeux_perso.json",
                      ici(R"([{"nom": "Perso", "executable": "C:\\Perso\\perso.exe"}])"));
  const JeuxBruts jeux = scanner();
  ASSERT_EQ(jeux.size(), 1u);
  EXPECT_EQ(jeux[0]["nom"], "Perso");
}

// The personal entry writes the same file with forward slashes. It is still known as a duplicate,
// and the Steam record is the one that stays.
TEST_F(BibliothequesSteamTest, JeuPersoDejaPrisParSteam) {
  jeu(steam_, "1", "Steam", "Jeu", {"jeu.exe"});
  test::Monde::ecrire(
      monde_.travail() + "/jeux_perso.json",
      ici(R"([{"nom": "Doublon", "executable": "C:/Program Files (x86)/Steam/steamapps/common/Jeu/jeu.exe"}])"));
  const JeuxBruts jeux = scanner();
  ASSERT_EQ(jeux.size(), 1u);
  EXPECT_EQ(jeux[0]["plateforme"], "Steam");
}

}  // namespace
}  // namespace kestravon
