// The Steam library reader on small Steam installs built in a temporary Wine prefix.
#include "steam/bibliotheques.hpp"

#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "catalogue/banniere.hpp"
#include "catalogue/scan.hpp"
#include "platform/linux/prefixe_wine.hpp"
#include "tests/fichiers_steam.hpp"
#include "tests/monde.hpp"

namespace kestravon {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

constexpr const char* kSteam = R"(C:\Program Files (x86)\Steam)";

class BibliothequesSteamTest : public testing::Test {
 protected:
  void SetUp() override {
    monde_.installer_steam(kSteam);
    fs::create_directories(linux_(kSteam) + "/steamapps");
    ASSERT_EQ(chdir(monde_.travail().c_str()), 0);
  }
  void TearDown() override { ASSERT_EQ(chdir(dossier_initial_.c_str()), 0); }

  std::string linux_(const std::string& windows) const { return *platform::chemin_linux(windows, monde_.prefixe()); }

  // A game installed in a library: its manifest and its files (relative to its install folder).
  void jeu(const std::string& bibliotheque, const std::string& app_id, const std::string& nom,
           const std::string& dossier, const std::vector<std::string>& fichiers,
           const std::string& nom_manifeste = "") const {
    const std::string steamapps = linux_(bibliotheque) + "/steamapps";
    test::Monde::ecrire(steamapps + "/" + (nom_manifeste.empty() ? "appmanifest_" + app_id + ".acf" : nom_manifeste),
                        test::texte_manifeste(app_id, nom, dossier));
    for (const auto& f : fichiers) test::Monde::ecrire(steamapps + "/common/" + dossier + "/" + f, "MZ");
    fs::create_directories(steamapps + "/common/" + dossier);
  }

  static std::vector<std::string> executables(const JeuxBruts& jeux) {
    std::vector<std::string> exes;
    for (const auto& j : jeux) exes.push_back(j["executable"]);
    return exes;
  }

  JeuxBruts scanner() const { return scanner_catalogue(); }

  const std::string dossier_initial_ = fs::current_path().string();
  test::Monde monde_;
  test::PrefixeActif prefixe_{monde_.prefixe()};
};

TEST_F(BibliothequesSteamTest, SansLibraryfoldersSeulLeDossierDeSteam) {
  jeu(kSteam, "440", "Team Fortress 2", "Team Fortress 2", {"hl2.exe"});
  EXPECT_EQ(lister_bibliotheques_steam(kSteam), std::vector<std::string>{kSteam});
  const JeuxBruts jeux = scanner();
  ASSERT_EQ(jeux.size(), 1u);
  const json attendu = {{"nom", "Team Fortress 2"},
                        {"plateforme", "Steam"},
                        {"executable", std::string(kSteam) + R"(\steamapps\common\Team Fortress 2\hl2.exe)"},
                        {"banniere", url_banniere_steam("440")},
                        {"temps_de_jeu", "0h"},
                        {"dernier_lancement", 0}};
  EXPECT_EQ(jeux[0].dump(), attendu.dump());
}

TEST_F(BibliothequesSteamTest, BibliothequesDansLeurOrdreSansDoublon) {
  const std::string autre = R"(D:\Jeux [HD]\Bibliothèque Steam)";  // brackets and accents
  fs::create_directories(monde_.prefixe() + "/dosdevices");
  fs::create_directories(monde_.racine() + "/disque_d");
  fs::create_directory_symlink(monde_.racine() + "/disque_d", monde_.prefixe() + "/dosdevices/d:");
  test::Monde::ecrire(linux_(kSteam) + "/steamapps/libraryfolders.vdf",
                      test::texte_libraryfolders({kSteam, autre, kSteam}));
  jeu(autre, "570", "Dota 2", "dota 2 beta", {"game/bin/win64/dota2.exe"});
  jeu(kSteam, "730", "Counter-Strike 2", "Counter-Strike Global Offensive", {"game/bin/win64/cs2.exe"});

  EXPECT_EQ(lister_bibliotheques_steam(kSteam), (std::vector<std::string>{kSteam, autre}));
  EXPECT_EQ(executables(scanner()),
            (std::vector<std::string>{
                std::string(kSteam) + R"(\steamapps\common\Counter-Strike Global Offensive\game\bin\win64\cs2.exe)",
                autre + R"(\steamapps\common\dota 2 beta\game\bin\win64\dota2.exe)"}));
}

TEST_F(BibliothequesSteamTest, ManifesteSansAppId) {
  jeu(kSteam, "", "Mon Jeu", "MonJeu", {"MonJeu.exe"}, "appmanifest_1.acf");
  const JeuxBruts jeux = scanner();
  ASSERT_EQ(jeux.size(), 1u);
  EXPECT_EQ(jeux[0]["banniere"], url_banniere_avatar("Mon Jeu"));
  EXPECT_EQ(jeux[0]["temps_de_jeu"], "0h");
  EXPECT_EQ(jeux[0]["dernier_lancement"], 0);
}

TEST_F(BibliothequesSteamTest, ChoixDeLExecutable) {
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
    fs::remove_all(linux_(kSteam) + "/steamapps");
    jeu(kSteam, "10", "Jeu", "Jeu", c.fichiers);
    const JeuxBruts jeux = scanner();
    if (c.attendu.empty()) {
      EXPECT_TRUE(jeux.empty()) << c.fichiers[0];
    } else {
      ASSERT_EQ(jeux.size(), 1u) << c.fichiers[0];
      EXPECT_EQ(jeux[0]["executable"], std::string(kSteam) + R"(\steamapps\common\Jeu\)" + c.attendu);
    }
  }
}

TEST_F(BibliothequesSteamTest, MotsExclusDansLesDossiers) {
  // The whole path is looked at: the install folder's name, or a library's.
  jeu(kSteam, "1", "Super Launcher", "Super Launcher", {"Super.exe"});
  const std::string redist = R"(C:\Redist\Steam)";
  test::Monde::ecrire(linux_(kSteam) + "/steamapps/libraryfolders.vdf", test::texte_libraryfolders({redist}));
  jeu(redist, "2", "Autre", "Autre", {"Autre.exe"});
  EXPECT_TRUE(scanner().empty());
}

TEST_F(BibliothequesSteamTest, DeuxManifestesPourUnDossier) {
  jeu(kSteam, "100", "Premier", "Partage", {"a.exe", "b.exe"});
  jeu(kSteam, "200", "Second", "Partage", {});
  jeu(kSteam, "300", "Troisieme", "Partage", {});
  // Manifests and executables are taken in the file system's order.
  std::vector<std::string> manifestes;
  for (const auto& n : test::ordre_du_systeme(linux_(kSteam) + "/steamapps")) {
    if (n.starts_with("appmanifest_")) manifestes.push_back(n);
  }
  const std::vector<std::string> exes = test::ordre_du_systeme(linux_(kSteam) + "/steamapps/common/Partage");
  const std::map<std::string, std::string> noms = {
      {"appmanifest_100.acf", "Premier"}, {"appmanifest_200.acf", "Second"}, {"appmanifest_300.acf", "Troisieme"}};

  const JeuxBruts jeux = scanner();
  ASSERT_EQ(jeux.size(), 2u);  // two executables, three manifests: the last one gets none
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(jeux[i]["nom"], noms.at(manifestes[i]));
    EXPECT_EQ(jeux[i]["executable"], std::string(kSteam) + R"(\steamapps\common\Partage\)" + exes[i]);
  }
}

TEST_F(BibliothequesSteamTest, ManifestesIllisiblesIgnoresUnParUn) {
  jeu(kSteam, "1", "Bon", "Bon", {"bon.exe"});
  test::Monde::ecrire(linux_(kSteam) + "/steamapps/appmanifest_2.acf",
                      "\"AppState\" { \"appid\" \"2\" \"name\" \"Mauvais \xFF\" \"installdir\" \"Bon\" }");
  test::Monde::ecrire(linux_(kSteam) + "/steamapps/appmanifest_3.acf", "\"AppState\" { \"appid\" \"3\" }");
  test::Monde::ecrire(linux_(kSteam) + "/steamapps/APPMANIFEST_4.ACF",
                      test::texte_manifeste("4", "Majuscules", "Maj"));  // letter case of the name ignored
  test::Monde::ecrire(linux_(kSteam) + "/steamapps/common/Maj/maj.exe", "MZ");
  fs::create_directories(linux_(kSteam) + "/steamapps/appmanifest_5.acf");  // a folder
  jeu(kSteam, "6", "Absent", "Pas installe", {});
  fs::remove_all(linux_(kSteam) + "/steamapps/common/Pas installe");

  std::vector<std::string> noms;
  for (const auto& j : scanner()) noms.push_back(j["nom"]);
  std::sort(noms.begin(), noms.end());
  EXPECT_EQ(noms, (std::vector<std::string>{"Bon", "Majuscules"}));
}

TEST_F(BibliothequesSteamTest, LibraryfoldersIllisibleSansSteamMaisAvecLesJeuxPerso) {
  jeu(kSteam, "1", "Steam", "Steam", {"steam.exe"});
  test::Monde::ecrire(linux_(kSteam) + "/steamapps/libraryfolders.vdf", "\"libraryfolders\" { \"path\" \"\xFF\" }");
  test::Monde::ecrire(monde_.drive_c() + "/Perso/perso.exe", "MZ");
  test::Monde::ecrire(monde_.travail() + "/jeux_perso.json",
                      R"([{"nom": "Perso", "executable": "C:\\Perso\\perso.exe"}])");
  const JeuxBruts jeux = scanner();
  ASSERT_EQ(jeux.size(), 1u);
  EXPECT_EQ(jeux[0]["nom"], "Perso");
}

TEST_F(BibliothequesSteamTest, JeuPersoDejaPrisParSteam) {
  jeu(kSteam, "1", "Steam", "Jeu", {"jeu.exe"});
  test::Monde::ecrire(
      monde_.travail() + "/jeux_perso.json",
      R"([{"nom": "Doublon", "executable": "C:/Program Files (x86)/Steam/steamapps/common/Jeu/jeu.exe"}])");
  const JeuxBruts jeux = scanner();
  ASSERT_EQ(jeux.size(), 1u);
  EXPECT_EQ(jeux[0]["plateforme"], "Steam");
}

TEST_F(BibliothequesSteamTest, RegistreSansTexte) {
  jeu(kSteam, "1", "Steam", "Jeu", {"jeu.exe"});
  monde_.ecrire_registre(
      "WINE REGISTRY Version 2\n\n[Software\\\\Wow6432Node\\\\Valve\\\\Steam] 1\n"
      "\"InstallPath\"=dword:00000001\n");
  EXPECT_TRUE(scanner().empty());
}

}  // namespace
}  // namespace kestravon
