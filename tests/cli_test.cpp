// kestravon-cli, the real binary, in worlds built in temporary folders.
#include <filesystem>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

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
