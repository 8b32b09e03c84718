// kestravon-cli's launch on Linux: the desktop's open action, seen through
// a test application registered as the handler of a file type.
#include "tests/cli.hpp"
#include "tests/linux/application_enregistreuse.hpp"

namespace kestravon::test {
namespace {

TEST_F(CliTest, LaunchOuvreAvecL_ApplicationDuBureau) {
  const ApplicationEnregistreuse application(monde_.racine() + "/bureau", {"text/plain"});
  Monde::ecrire(monde_.drive_c() + "/Jeux/Lisez moi.txt", "bonjour");

  // Forward slashes and ".." are used as passed; two launches, two "OK".
  for (const char* chemin : {R"(C:\Jeux\Lisez moi.txt)", "C:/Jeux/../Jeux/Lisez moi.txt"}) {
    EXPECT_EQ(valeur(cli({"launch", chemin}, application.environnement())), json("OK")) << chemin;
  }
  const std::string attendu = monde_.prefixe() + "/dosdevices/c:/Jeux/Lisez moi.txt\n";
  EXPECT_EQ(application.attendre(2), attendu + attendu);
}

}  // namespace
}  // namespace kestravon::test
