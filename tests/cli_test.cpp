// kestravon-cli, the real binary, in worlds built in temporary folders.
#include <algorithm>
#include <cstddef>
#include <filesystem>

#include "catalogue/banniere.hpp"
#include "tests/cli.hpp"
#include "tests/fichiers_steam.hpp"

namespace kestravon::test {
namespace {

// The scan without Steam is checked before the possible skip, so that half of the test runs even
// where the Steam half cannot.
TEST_F(CliTest, ScanSansSteamEtAvecSteam) {
  EXPECT_EQ(valeur(cli({"scan"})), json::array());
  if (const auto raison = monde_.steam_impossible_pour_les_enfants()) GTEST_SKIP() << *raison;
  monde_.installer_steam(monde_.situer(R"(C:\Program Files (x86)\Steam)"));
  // The steamapps folder created here holds no manifest: an installed Steam without games gives an
  // empty array, as no Steam at all does.
  std::filesystem::create_directories(chemin_fs(monde_.drive_c() + "/Program Files (x86)/Steam/steamapps"));
  EXPECT_EQ(valeur(cli({"scan"})), json::array());
  // The scan writes nothing in the working folder.
  EXPECT_TRUE(std::filesystem::is_empty(chemin_fs(monde_.travail())));
}

// A world that looks like a real Steam install: three libraries, dozens of
// games with launchers and redistributables beside them, two users.
TEST_F(CliTest, ScanDUneInstallationSteam) {
  const std::string steam = monde_.situer(R"(C:\Program Files (x86)\Steam)");
  // This order counts twice: it is the order written in libraryfolders.vdf and the order in which
  // the expected games are listed below. The spaces and brackets in the third path would matter to
  // code that took it for a pattern.
  const std::vector<std::string> bibliotheques = {steam, monde_.situer(R"(D:\SteamLibrary)"),
                                                  monde_.situer(R"(C:\Jeux [SSD]\Steam)")};
  if (const auto raison = monde_.steam_impossible_pour_les_enfants()) GTEST_SKIP() << *raison;
  monde_.installer_steam(steam);
  Monde::ecrire(monde_.natif(steam) + "/steamapps/libraryfolders.vdf", texte_libraryfolders(bibliotheques));

  // Every game has one acceptable executable, so that only the manifests' order matters.
  struct Jeu {
    std::string bibliotheque, app_id, nom, exe;
  };
  // The key is the native path, spelled exactly as the lookup below rebuilds it (steamapps folder,
  // "/", file name); a different spelling would find nothing.
  std::map<std::string, Jeu> par_manifeste;  // where the test wrote the manifest -> game
  for (int i = 0; i < 36; ++i) {
    const std::string& bibliotheque = bibliotheques[i % 3];
    // Games 4, 13, 22 and 31 have no app id. All four fall in the second library (i % 3 == 1), and
    // their manifests are named after the index instead, such as appmanifest_x4.acf.
    const std::string app_id = i % 9 == 4 ? "" : std::to_string(1000 + i);
    const std::string nom = "Jeu " + std::to_string(i) + (i % 5 == 0 ? " – édition spéciale" : "");
    const std::string dossier = "Jeu" + std::to_string(i);
    const std::string common = monde_.natif(bibliotheque) + "/steamapps/common/" + dossier;
    const std::string manifeste = monde_.natif(bibliotheque) + "/steamapps/appmanifest_" +
                                  (app_id.empty() ? "x" + std::to_string(i) : app_id) + ".acf";
    Monde::ecrire(manifeste, texte_manifeste(app_id, nom, dossier));
    // Launcher, redistributable and uninstaller are decoys: each is an .exe in the game's folder,
    // and the scan must prefer Jeu.exe to all of them.
    Monde::ecrire(common + "/Launcher.exe", "MZ");
    Monde::ecrire(common + "/_CommonRedist/DirectX/DXSETUP.exe", "MZ");
    Monde::ecrire(common + "/unins000.exe", "MZ");
    Monde::ecrire(common + "/data/readme.txt", "");
    // Odd games keep their executable two folders down, even ones at the root, so both depths are
    // covered in each library.
    const std::string exe = i % 2 ? "bin/win64/Jeu.exe" : "Jeu.exe";
    Monde::ecrire(common + "/" + exe, "MZ");
    std::string exe_windows = exe;
    // The file is written through a native path, but the scan reports Windows paths, so only the
    // expected text gets backslashes.
    std::replace(exe_windows.begin(), exe_windows.end(), '/', '\\');
    par_manifeste[manifeste] = {bibliotheque, app_id, nom,
                                bibliotheque + R"(\steamapps\common\)" + dossier + "\\" + exe_windows};
  }
  // Two users; where both played a game, their times add up and the later play counts.
  const std::string userdata = monde_.natif(steam) + "/userdata";
  Monde::ecrire(userdata + "/11111/config/localconfig.vdf",
                texte_localconfig(
                    {{"1000", "\"Playtime\" \"90\" \"LastPlayed\" \"1700000000\""}, {"1003", "\"Playtime\" \"15\""}}));
  Monde::ecrire(userdata + "/22222/config/localconfig.vdf",
                texte_localconfig({{"1003", "\"Playtime\" \"720\" \"LastPlayed\" \"1710000000\""},
                                   {"1006", "\"LastPlayed\" \"1600000000\""}}));
  // Playtimes are minutes: 90 gives 1.5h, and 15 + 720 = 735 gives 12.25 hours, shown as 12.2h.
  // App 1006 has a date but no playtime, so it keeps its date beside "0h".
  const std::map<std::string, std::pair<std::string, int>> stats = {
      {"1000", {"1.5h", 1700000000}}, {"1003", {"12.2h", 1710000000}}, {"1006", {"0h", 1600000000}}};

  json attendu = json::array();
  for (const auto& bibliotheque : bibliotheques) {
    const std::string steamapps = monde_.natif(bibliotheque) + "/steamapps";
    // Within a library the games follow the folder's listing order, not the order in which the
    // loop above wrote them. Names that are not manifests of this test, such as
    // libraryfolders.vdf, are skipped.
    for (const auto& nom : ordre_de_windows(steamapps)) {
      const auto it = par_manifeste.find(steamapps + "/" + nom);
      if (it == par_manifeste.end()) continue;
      const Jeu& j = it->second;
      const auto s = stats.find(j.app_id);
      attendu.push_back({{"nom", j.nom},
                         {"plateforme", "Steam"},
                         {"executable", j.exe},
                         {"banniere", j.app_id.empty() ? url_banniere_avatar(j.nom) : url_banniere_steam(j.app_id)},
                         {"temps_de_jeu", s == stats.end() ? "0h" : s->second.first},
                         {"dernier_lancement", s == stats.end() ? 0 : s->second.second}});
    }
  }
  // Guards the expectation itself: a manifest missed by the lookup would otherwise only shorten
  // the list without a word.
  ASSERT_EQ(attendu.size(), 36u);
  // Record by record: a failure names the first one that differs.
  const json scan = valeur(cli({"scan"}));
  ASSERT_TRUE(scan.is_array()) << scan;
  // The bound is the shorter of the two lists, so a short scan is never indexed past its end; the
  // size check afterwards reports the missing or extra games.
  for (std::size_t i = 0; i < std::min(scan.size(), attendu.size()); ++i) EXPECT_EQ(scan[i], attendu[i]) << "jeu " << i;
  EXPECT_EQ(scan.size(), attendu.size());
}

// A launch that fails is still a normal answer: valeur() requires exit code 0 and reads the error
// as a JSON string. An empty path and a missing file give the same message.
TEST_F(CliTest, LaunchResultats) {
  EXPECT_EQ(valeur(cli({"launch", ""})), json("Erreur : Exécutable introuvable"));
  EXPECT_EQ(valeur(cli({"launch", monde_.situer(R"(C:\Jeux\absent.exe)")})), json("Erreur : Exécutable introuvable"));
}

TEST_F(CliTest, AddPuisScan) {
  Monde::ecrire(monde_.drive_c() + "/Jeux/Mon jeu/jeu.exe", "MZ");
  // The path goes in with forward slashes and must come back with backslashes.
  const json ajout = valeur(cli({"add", "Mon jeu", monde_.situer("C:/Jeux/Mon jeu/jeu.exe")}));
  EXPECT_EQ(ajout["succes"], true);
  EXPECT_EQ(ajout["jeu"]["executable"], monde_.situer(R"(C:\Jeux\Mon jeu\jeu.exe)"));
  // The next scan lists it, from jeux_perso.json in the working folder.
  EXPECT_EQ(valeur(cli({"scan"})), json::array({ajout["jeu"]}));
  EXPECT_TRUE(std::filesystem::exists(chemin_fs(monde_.travail() + "/jeux_perso.json")));
}

// A refused add also exits with 0 and says so in its JSON; the empty working folder shows that no
// jeux_perso.json was created for it.
TEST_F(CliTest, AddSansExecutable) {
  EXPECT_EQ(valeur(cli({"add", "Jeu", monde_.situer(R"(C:\absent.exe)")})),
            (json{{"succes", false}, {"message", "Exécutable introuvable"}}));
  EXPECT_TRUE(std::filesystem::is_empty(chemin_fs(monde_.travail())));
}

TEST_F(CliTest, ErreursDUsage) {
  // No command, an unknown one, too many arguments, too few, and --help, which is treated as a
  // usage error like the others.
  const std::vector<std::string> cas[] = {{},         {"scanner"},          {"scan", "plus"}, {"add", "Jeu"},
                                          {"launch"}, {"launch", "a", "b"}, {"--help"}};
  for (const auto& arguments : cas) {
    // The result is read directly because valeur() would fail on any exit code but 0.
    const auto e = cli(arguments);
    EXPECT_EQ(e.code, 2);
    EXPECT_EQ(e.sortie, "");
    EXPECT_NE(e.erreurs.find("usage : kestravon-cli"), std::string::npos);
  }
}

}  // namespace
}  // namespace kestravon::test
