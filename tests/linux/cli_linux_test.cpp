// kestravon-cli's launch on Linux: the desktop's open action, seen through
// a test application registered as the handler of a file type.
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "tests/cli.hpp"

namespace kestravon::test {
namespace {

TEST_F(CliTest, LaunchOuvreAvecL_ApplicationDuBureau) {
  const std::string donnees = monde_.racine() + "/xdg-data";
  const std::string config = monde_.racine() + "/xdg-config";
  const std::string journal = monde_.racine() + "/lancements.txt";
  Monde::ecrire(monde_.racine() + "/enregistreur.sh", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + journal + "'\n");
  std::filesystem::permissions(monde_.racine() + "/enregistreur.sh", std::filesystem::perms::owner_all);
  Monde::ecrire(donnees + "/applications/kestravon-enregistreur.desktop",
                "[Desktop Entry]\nType=Application\nName=Enregistreur\nExec=" + monde_.racine() +
                    "/enregistreur.sh %f\nMimeType=text/plain;\n");
  Monde::ecrire(config + "/mimeapps.list", "[Default Applications]\ntext/plain=kestravon-enregistreur.desktop\n");
  Monde::ecrire(monde_.drive_c() + "/Jeux/Lisez moi.txt", "bonjour");
  const std::map<std::string, std::string> env = {
      {"XDG_DATA_HOME", donnees}, {"XDG_CONFIG_HOME", config}, {"XDG_DATA_DIRS", "/usr/share"}};

  // Forward slashes and ".." are used as passed; two launches, two "OK".
  for (const char* chemin : {R"(C:\Jeux\Lisez moi.txt)", "C:/Jeux/../Jeux/Lisez moi.txt"}) {
    EXPECT_EQ(valeur(cli({"launch", chemin}, env)), json("OK")) << chemin;
  }
  const std::string attendu = monde_.prefixe() + "/dosdevices/c:/Jeux/Lisez moi.txt\n";
  for (int i = 0; i < 100 && (!std::filesystem::exists(journal) || Monde::lire(journal).size() < 2 * attendu.size());
       ++i) {
    usleep(50'000);
  }
  ASSERT_TRUE(std::filesystem::exists(journal));
  const std::string lancements = Monde::lire(journal);
  EXPECT_EQ(lancements, attendu + attendu);
  EXPECT_EQ(std::count(lancements.begin(), lancements.end(), '\n'), 2) << lancements;
}

}  // namespace
}  // namespace kestravon::test
