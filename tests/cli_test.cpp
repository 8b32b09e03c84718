// kestravon-cli, the real binary, in worlds built in temporary folders.
#include <filesystem>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "catalogue/banniere.hpp"
#include "platform/linux/prefixe_wine.hpp"
#include "tests/fichiers_steam.hpp"
#include "tests/monde.hpp"
#include "tests/processus.hpp"

namespace kestravon {
namespace {

using json = nlohmann::ordered_json;

class CliTest : public testing::Test {
 protected:
  test::Execution cli(const std::vector<std::string>& arguments, std::map<std::string, std::string> env = {}) {
    env.emplace("WINEPREFIX", monde_.prefixe());
    return test::executer(KESTRAVON_CLI, arguments, monde_.travail(), env);
  }

  // The one JSON value printed on stdout, followed by a newline.
  static json valeur(const test::Execution& e) {
    EXPECT_EQ(e.code, 0) << e.erreurs;
    EXPECT_TRUE(e.sortie.ends_with("\n")) << e.sortie;
    return json::parse(e.sortie);
  }

  test::Monde monde_;
};

TEST_F(CliTest, ScanSansSteamEtAvecSteam) {
  EXPECT_EQ(valeur(cli({"scan"})), json::array());
  monde_.installer_steam(R"(C:\Program Files (x86)\Steam)");
  std::filesystem::create_directories(monde_.drive_c() + "/Program Files (x86)/Steam/steamapps");
  EXPECT_EQ(valeur(cli({"scan"})), json::array());
  // The scan writes nothing in the working folder.
  EXPECT_TRUE(std::filesystem::is_empty(monde_.travail()));
}

// A world that looks like a real Steam install: three libraries, dozens of
// games with launchers and redistributables beside them, two users.
TEST_F(CliTest, ScanDUneInstallationSteam) {
  const std::string steam = R"(C:\Program Files (x86)\Steam)";
  const std::vector<std::string> bibliotheques = {steam, R"(D:\SteamLibrary)", R"(C:\Jeux [SSD]\Steam)"};
  std::filesystem::create_directories(monde_.racine() + "/d");
  std::filesystem::create_directory_symlink(monde_.racine() + "/d", monde_.prefixe() + "/dosdevices/d:");
  monde_.installer_steam(steam);
  auto linux_ = [&](const std::string& w) { return *platform::chemin_linux(w, monde_.prefixe()); };
  test::Monde::ecrire(linux_(steam) + "/steamapps/libraryfolders.vdf", test::texte_libraryfolders(bibliotheques));

  // Every game has one acceptable executable, so that only the manifests' order matters.
  struct Jeu {
    std::string bibliotheque, app_id, nom, exe;
  };
  std::map<std::string, Jeu> par_manifeste;  // Linux path of the manifest -> game
  for (int i = 0; i < 36; ++i) {
    const std::string& bibliotheque = bibliotheques[i % 3];
    const std::string app_id = i % 9 == 4 ? "" : std::to_string(1000 + i);
    const std::string nom = "Jeu " + std::to_string(i) + (i % 5 == 0 ? " – édition spéciale" : "");
    const std::string dossier = "Jeu" + std::to_string(i);
    const std::string common = linux_(bibliotheque) + "/steamapps/common/" + dossier;
    const std::string manifeste =
        linux_(bibliotheque) + "/steamapps/appmanifest_" + (app_id.empty() ? "x" + std::to_string(i) : app_id) + ".acf";
    test::Monde::ecrire(manifeste, test::texte_manifeste(app_id, nom, dossier));
    test::Monde::ecrire(common + "/Launcher.exe", "MZ");
    test::Monde::ecrire(common + "/_CommonRedist/DirectX/DXSETUP.exe", "MZ");
    test::Monde::ecrire(common + "/unins000.exe", "MZ");
    test::Monde::ecrire(common + "/data/readme.txt", "");
    const std::string exe = i % 2 ? "bin/win64/Jeu.exe" : "Jeu.exe";
    test::Monde::ecrire(common + "/" + exe, "MZ");
    std::string exe_windows = exe;
    std::replace(exe_windows.begin(), exe_windows.end(), '/', '\\');
    par_manifeste[manifeste] = {bibliotheque, app_id, nom,
                                bibliotheque + R"(\steamapps\common\)" + dossier + "\\" + exe_windows};
  }
  // Two users; where both played a game, the one listed last wins.
  const std::string userdata = linux_(steam) + "/userdata";
  test::Monde::ecrire(userdata + "/11111/config/localconfig.vdf",
                      test::texte_localconfig({{"1000", "\"Playtime\" \"90\" \"LastPlayed\" \"1700000000\""},
                                               {"1003", "\"Playtime\" \"15\""}}));
  test::Monde::ecrire(userdata + "/22222/config/localconfig.vdf",
                      test::texte_localconfig({{"1003", "\"Playtime\" \"720\" \"LastPlayed\" \"1710000000\""},
                                               {"1006", "\"LastPlayed\" \"1600000000\""}}));
  const auto utilisateurs = test::ordre_du_systeme(userdata);
  const bool dernier_22222 = utilisateurs.back() == "22222";
  const std::map<std::string, std::pair<std::string, int>> stats = {
      {"1000", {"1.5h", 1700000000}},
      {"1003",
       dernier_22222 ? std::pair<std::string, int>{"12.0h", 1710000000} : std::pair<std::string, int>{"0.2h", 0}},
      {"1006", {"0h", 1600000000}}};

  json attendu = json::array();
  for (const auto& bibliotheque : bibliotheques) {
    const std::string steamapps = linux_(bibliotheque) + "/steamapps";
    for (const auto& nom : test::ordre_du_systeme(steamapps)) {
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
  ASSERT_EQ(attendu.size(), 36u);
  EXPECT_EQ(valeur(cli({"scan"})).dump(2), attendu.dump(2));
}

TEST_F(CliTest, LaunchResultats) {
  EXPECT_EQ(valeur(cli({"launch", ""})), json("Erreur : Exécutable introuvable"));
  EXPECT_EQ(valeur(cli({"launch", R"(C:\Jeux\absent.exe)"})), json("Erreur : Exécutable introuvable"));
}

// The launch goes through the desktop's open action: a test application,
// registered as the handler of the file's type, records what it is given.
TEST_F(CliTest, LaunchOuvreAvecL_ApplicationDuBureau) {
  const std::string donnees = monde_.racine() + "/xdg-data";
  const std::string config = monde_.racine() + "/xdg-config";
  const std::string journal = monde_.racine() + "/lancements.txt";
  test::Monde::ecrire(monde_.racine() + "/enregistreur.sh", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + journal + "'\n");
  std::filesystem::permissions(monde_.racine() + "/enregistreur.sh", std::filesystem::perms::owner_all);
  test::Monde::ecrire(donnees + "/applications/kestravon-enregistreur.desktop",
                      "[Desktop Entry]\nType=Application\nName=Enregistreur\nExec=" + monde_.racine() +
                          "/enregistreur.sh %f\nMimeType=text/plain;\n");
  test::Monde::ecrire(config + "/mimeapps.list", "[Default Applications]\ntext/plain=kestravon-enregistreur.desktop\n");
  test::Monde::ecrire(monde_.drive_c() + "/Jeux/Lisez moi.txt", "bonjour");
  const std::map<std::string, std::string> env = {
      {"XDG_DATA_HOME", donnees}, {"XDG_CONFIG_HOME", config}, {"XDG_DATA_DIRS", "/usr/share"}};

  // Forward slashes and ".." are used as passed; two launches, two "OK".
  for (const char* chemin : {R"(C:\Jeux\Lisez moi.txt)", "C:/Jeux/../Jeux/Lisez moi.txt"}) {
    EXPECT_EQ(valeur(cli({"launch", chemin}, env)), json("OK")) << chemin;
  }
  const std::string attendu = monde_.prefixe() + "/dosdevices/c:/Jeux/Lisez moi.txt\n";
  for (int i = 0;
       i < 100 && (!std::filesystem::exists(journal) || test::Monde::lire(journal).size() < 2 * attendu.size()); ++i) {
    usleep(50'000);
  }
  ASSERT_TRUE(std::filesystem::exists(journal));
  const std::string lancements = test::Monde::lire(journal);
  EXPECT_EQ(lancements, attendu + attendu);
  EXPECT_EQ(std::count(lancements.begin(), lancements.end(), '\n'), 2) << lancements;
}

TEST_F(CliTest, AddPuisScan) {
  test::Monde::ecrire(monde_.drive_c() + "/Jeux/Mon jeu/jeu.exe", "MZ");
  const json ajout = valeur(cli({"add", "Mon jeu", "C:/Jeux/Mon jeu/jeu.exe"}));
  EXPECT_EQ(ajout["succes"], true);
  EXPECT_EQ(ajout["jeu"]["executable"], R"(C:\Jeux\Mon jeu\jeu.exe)");
  // The next scan lists it, from jeux_perso.json in the working folder.
  EXPECT_EQ(valeur(cli({"scan"})), json::array({ajout["jeu"]}));
  EXPECT_TRUE(std::filesystem::exists(monde_.travail() + "/jeux_perso.json"));
}

TEST_F(CliTest, AddSansExecutable) {
  EXPECT_EQ(valeur(cli({"add", "Jeu", R"(C:\absent.exe)"})),
            (json{{"succes", false}, {"message", "Exécutable introuvable"}}));
  EXPECT_TRUE(std::filesystem::is_empty(monde_.travail()));
}

TEST_F(CliTest, ErreursDUsage) {
  const std::vector<std::string> cas[] = {{},         {"scanner"},          {"scan", "plus"}, {"add", "Jeu"},
                                          {"launch"}, {"launch", "a", "b"}, {"--help"}};
  for (const auto& arguments : cas) {
    const auto e = cli(arguments);
    EXPECT_EQ(e.code, 2);
    EXPECT_EQ(e.sortie, "");
    EXPECT_NE(e.erreurs.find("usage : kestravon-cli"), std::string::npos);
  }
}

}  // namespace
}  // namespace kestravon
