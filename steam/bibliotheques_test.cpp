// The Steam library reader on small Steam installs built in a temporary Wine prefix.
#include "steam/bibliotheques.hpp"

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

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

// Each rejection keeps out a program the walk reaches before the game: the
// same world with a name no rule refuses in its place gets that one, so the
// case fails when the rule goes.
TEST_F(BibliothequesSteamTest, ChoixDeLExecutable) {
  struct Cas {
    const char* regle;
    std::string refuse;  // relative to the install folder
    std::string neutre;  // in the same place in the walk, refused by no rule
    std::string jeu;
  } const cas[] = {
      {"un lanceur", "GameLauncher.exe", "GameLaunch.exe", "bin/Game.exe"},
      {"un dossier de lanceur", "Launcher/Jeu.exe", "Lanceur/Jeu.exe", "Zeta/Jeu.exe"},
      {"un désinstalleur", "unins000.exe", "uni000.exe", "Zeta.exe"},
      {"un dossier de redistribuables", "Redist/setup.exe", "Redo/setup.exe", "Zeta/Jeu.exe"},
      {"un assistant livré avec le jeu", "UnityCrashHandler64.exe", "UnityCrash64.exe", "Zeta.exe"},
      {"un fichier caché", ".cache.exe", "Acache.exe", "Zeta.exe"},
      {"autre chose qu'un .exe", "Aaa.exe.bak", "Aaa.exe", "Zeta.exe"},
  };
  const auto choisi = [&](const std::vector<std::string>& fichiers) -> std::string {
    fs::remove_all(test::chemin_fs(monde_.natif(steam_) + "/steamapps"));
    jeu(steam_, "10", "Jeu", "Jeu", fichiers);
    const JeuxBruts jeux = scanner();
    return jeux.size() == 1 ? jeux[0]["executable"].get<std::string>() : "aucun ou plusieurs";
  };
  const auto attendu = [&](std::string relatif) {
    std::replace(relatif.begin(), relatif.end(), '/', '\\');
    return steam_ + R"(\steamapps\common\Jeu\)" + relatif;
  };
  for (const auto& [regle, refuse, neutre, programme] : cas) {
    SCOPED_TRACE(regle);
    EXPECT_EQ(choisi({refuse, programme}), attendu(programme));
    EXPECT_EQ(choisi({neutre, programme}), attendu(neutre));
  }
  // A folder's files before its subfolders (whose tools sort first here).
  EXPECT_EQ(choisi({"Game.exe", "bin/Tool.exe"}), attendu("Game.exe"));
  // Any letter case is an .exe; with none, no record.
  EXPECT_EQ(choisi({"Jeu.EXE"}), attendu("Jeu.EXE"));
  fs::remove_all(test::chemin_fs(monde_.natif(steam_) + "/steamapps"));
  jeu(steam_, "10", "Jeu", "Jeu", {"readme.txt", "Game.exe.bak", ".cache.exe"});
  EXPECT_TRUE(scanner().empty());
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

// Real games' folders (their files' names and places as published), with
// the launch entries Steam records for them in appcache/appinfo.vdf.
class ProgrammeDeSteamTest : public BibliothequesSteamTest {
 protected:
  struct Jeu {
    std::uint32_t app_id;
    const char* nom;
    std::vector<std::string> fichiers;
    std::vector<test::EntreeAppInfo> appinfo;  // nothing: no entry for the app
    const char* attendu;                       // relative to the install folder, "" for no record
  };

  // Installs the games, writes appinfo.vdf in the version `magic`, scans.
  // Returns, by name, each record's executable below its install folder.
  std::map<std::string, std::string> scanner_les(const std::vector<Jeu>& jeux, std::uint32_t magic) {
    fs::remove_all(test::chemin_fs(monde_.natif(steam_) + "/steamapps"));
    std::vector<test::AppDansAppInfo> apps;
    for (const Jeu& j : jeux) {
      jeu(steam_, std::to_string(j.app_id), j.nom, j.nom, j.fichiers);
      if (!j.appinfo.empty()) apps.push_back({j.app_id, j.appinfo});
    }
    test::Monde::ecrire(monde_.natif(steam_) + "/appcache/appinfo.vdf", test::octets_appinfo(magic, apps));
    std::map<std::string, std::string> executables;
    for (const auto& j : scanner()) {
      const std::string exe = j["executable"];
      const std::string nom = j["nom"];
      const std::string common = steam_ + R"(\steamapps\common\)" + nom + "\\";
      executables[nom] = exe.starts_with(common) ? exe.substr(common.size()) : exe;
    }
    return executables;
  }

  void verifier(const std::vector<Jeu>& jeux, std::uint32_t magic = 0x07564429) {
    const auto executables = scanner_les(jeux, magic);
    for (const Jeu& j : jeux) {
      const auto it = executables.find(j.nom);
      EXPECT_EQ(it == executables.end() ? "" : it->second, j.attendu) << j.nom << ", version " << std::hex << magic;
    }
  }

  // A launch entry: its executable, then its config's oslist and osarch.
  static std::vector<test::EntreeAppInfo> lancement(int n, const char* exe, const char* oslist = "windows",
                                                    const char* osarch = "") {
    const std::string l = "config/launch/" + std::to_string(n) + "/";
    std::vector<test::EntreeAppInfo> e{{l + "executable", std::string(exe)}, {l + "type", std::string("default")}};
    if (*oslist) e.push_back({l + "config/oslist", std::string(oslist)});
    if (*osarch) e.push_back({l + "config/osarch", std::string(osarch)});
    return e;
  }
  static std::vector<test::EntreeAppInfo> app(const char* type, std::vector<std::vector<test::EntreeAppInfo>> l) {
    std::vector<test::EntreeAppInfo> e{{"common/type", std::string(type)}};
    for (auto& x : l) e.insert(e.end(), x.begin(), x.end());
    return e;
  }
};

TEST_F(ProgrammeDeSteamTest, CeQueSteamLance) {
  auto beta = lancement(3, "x64/Grim Dawn Test.exe", "windows", "64");
  beta.push_back({"config/launch/3/config/betakey", std::string("beta")});
  const std::vector<Jeu> jeux = {
      {219990,
       "Grim Dawn",
       {"Grim Dawn.exe", "AssetManager.exe", "Repair.exe", "x64/Grim Dawn.exe", "x64/Grim Dawn Test.exe"},
       app("Game", {lancement(0, "Grim Dawn.exe", "windows", "32"), lancement(1, "x64\\Grim Dawn.exe", "windows", "64"),
                    lancement(2, "Grim Dawn.app", "macos"), beta}),
       R"(x64\Grim Dawn.exe)"},
      {271590,
       "Grand Theft Auto V",
       {"GTA5.exe", "GTAVLauncher.exe", "PlayGTAV.exe", "Redistributables/VCRHyb64.EXE"},
       app("Game", {lancement(0, "PlayGTAV.exe", "")}),
       "PlayGTAV.exe"},
      {1222670,
       "The Sims 4",
       {"Game/Bin/TS4_DX9_x64.exe", "Game/Bin/TS4_x64.exe", "Game/Bin/TS4_x64_fpb.exe"},
       app("Game", {lancement(0, "Game\\Bin\\TS4_x64.exe", "windows", "64"),
                    lancement(1, "Game\\Bin\\TS4_DX9_x64.exe", "windows", "64")}),
       R"(Game\Bin\TS4_x64.exe)"},
      {1150690,
       "OMORI",
       {"notification_helper.exe", "OMORI.exe", "nw.dll"},
       app("Game", {lancement(0, "OMORI.exe")}),
       "OMORI.exe"},
      {489830,
       "Skyrim Special Edition",
       {"CreationKit.exe", "SkyrimSE.exe", "SkyrimSELauncher.exe"},
       // The launcher entry is one, the words rule it out: the next entry is the game.
       app("Game", {lancement(0, "SkyrimSELauncher.exe"), lancement(1, "skyrimse.exe")}),
       "SkyrimSE.exe"},
      {221100,
       "DayZ",
       {"DayZ_BE.exe", "DayZ_x64.exe", "DayZDiag_x64.exe"},
       app("Game", {lancement(0, "DayZ_BE.exe", "windows", "64")}),
       "DayZ_BE.exe"},
      // Steam's entries all ruled out as launchers: the walk, and its 64-bit twin.
      {107410,
       "Arma 3",
       {"arma3.exe", "arma3_x64.exe", "arma3battleye.exe", "arma3launcher.exe"},
       app("Game", {lancement(0, "arma3launcher.exe")}),
       "arma3_x64.exe"},
      {236390,
       "War Thunder",
       {"launcher.exe", "win32/aces.exe", "win64/aces.exe"},
       app("Game", {lancement(0, "launcher.exe")}),
       R"(win64\aces.exe)"},
      // An entry that names nothing there, or climbs out: the walk.
      {10,
       "Ailleurs",
       {"jeu.exe"},
       app("Game", {lancement(0, "..\\Grim Dawn\\Repair.exe"), lancement(1, "absent.exe")}),
       "jeu.exe"},
  };
  for (const std::uint32_t magic : {0x07564427u, 0x07564428u, 0x07564429u}) verifier(jeux, magic);
}

// Without appinfo.vdf, the walk: a 32-bit program found first gives way to
// its 64-bit build, and the helpers of embedded runtimes are never the game.
TEST_F(ProgrammeDeSteamTest, SansAppInfoLeParcours) {
  verifier({
      {1, "Grim Dawn", {"Grim Dawn.exe", "Repair.exe", "x64/Grim Dawn.exe"}, {}, R"(x64\Grim Dawn.exe)"},
      {2,
       "Unreal",
       {"Binaries/Win32/Jeu-Win32-Shipping.exe", "Binaries/Win64/Jeu-Win64-Shipping.exe"},
       {},
       R"(Binaries\Win64\Jeu-Win64-Shipping.exe)"},
      {3, "Tiret", {"Jeu-32.exe", "Jeu.exe"}, {}, "Jeu.exe"},
      {4, "Suffixe", {"Jeu_32b.exe", "Jeu_64b.exe"}, {}, "Jeu_64b.exe"},
      {5, "Seul en 32 bits", {"Jeu-32.exe", "Outil.exe"}, {}, "Jeu-32.exe"},
      {6, "Rien de marque", {"Jeu.exe", "bin/Jeu.exe"}, {}, "Jeu.exe"},
      {10, "Imbrique", {"Jeu.exe", "x64/win32/lisezmoi.txt", "x64/win64/Jeu.exe"}, {}, R"(x64\win64\Jeu.exe)"},
      {7, "OMORI", {"notification_helper.exe", "OMORI.exe"}, {}, "OMORI.exe"},
      {8, "Qt", {"QtWebEngineProcess.exe", "Zebre.exe"}, {}, "Zebre.exe"},
      {9,
       "Epic",
       {"Engine/Binaries/Win64/EpicWebHelper.exe", "Engine/Binaries/Win64/UnrealCEFSubProcess.exe",
        "Jeu/Binaries/Win64/Jeu.exe"},
       {},
       R"(Jeu\Binaries\Win64\Jeu.exe)"},
  });
  // Two games in one folder: the second gets the build the first left.
  fs::remove_all(test::chemin_fs(monde_.natif(steam_) + "/steamapps"));
  jeu(steam_, "1", "Premier", "Partage", {"Jeu.exe", "x64/Jeu.exe"});
  jeu(steam_, "2", "Second", "Partage", {});
  EXPECT_EQ(executables(scanner()), (std::vector<std::string>{steam_ + R"(\steamapps\common\Partage\x64\Jeu.exe)",
                                                              steam_ + R"(\steamapps\common\Partage\Jeu.exe)"}));
  // A file that is not Steam's appinfo.vdf changes nothing.
  fs::remove_all(test::chemin_fs(monde_.natif(steam_) + "/steamapps"));
  test::Monde::ecrire(monde_.natif(steam_) + "/appcache/appinfo.vdf", "pas un appinfo.vdf");
  jeu(steam_, "271590", "GTA", "GTA", {"GTA5.exe", "PlayGTAV.exe"});
  EXPECT_EQ(executables(scanner()), std::vector<std::string>{steam_ + R"(\steamapps\common\GTA\GTA5.exe)"});
}

// Steam's tools, its redistributables and downloadable content get no card:
// by the type appinfo.vdf gives them, else by a table of Steam's own tools.
TEST_F(ProgrammeDeSteamTest, CeQuiNEstPasUnJeu) {
  verifier({
      {1493710, "Proton - Experimental", {"proton", "files/lib/wine/x86_64-windows/arp.exe"}, {}, ""},
      {2805730, "Proton 9.0 (Beta)", {"files/lib/wine/x86_64-windows/arp.exe"}, {}, ""},
      {1628350, "SteamLinuxRuntime_sniper", {"pressure-vessel/bin/steam-runtime-launcher.exe", "run.exe"}, {}, ""},
      {228980, "Steamworks Shared", {"_CommonRedist/DirectX/Jun2010/DXSETUP.exe", "x.exe"}, {}, ""},
      {5, "Protons", {"Protons.exe"}, {}, "Protons.exe"},
      {211, "Source SDK", {"bin/hammer.exe"}, app("Tool", {lancement(0, "bin\\hammer.exe")}), ""},
      {232250, "Team Fortress 2 Dedicated Server", {"srcds.exe"}, app("tool", {}), ""},
      {7, "Un DLC", {"dlc.exe"}, app("DLC", {}), ""},
      {8, "Config", {"c.exe"}, app("Config", {}), ""},
      {9, "Jeu", {"jeu.exe"}, app("Game", {}), "jeu.exe"},
  });
}

}  // namespace
}  // namespace kestravon
