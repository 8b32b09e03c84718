// kestravon-cli's launch on Linux: Windows programs go to Wine, everything
// else to the desktop's open action, both seen through a test application
// registered as the handler of file types and a `wine` on the PATH.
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

TEST_F(CliTest, LaunchDUnProgrammeWindowsPasseParWine) {
  const ApplicationEnregistreuse application(monde_.racine() + "/bureau", {"inode/directory"});
  const struct {
    const char* chemin;
    const char* natif;    // under drive_c
    const char* dossier;  // the program's folder, under drive_c
    bool par_wine;
  } cas[] = {
      {R"(C:\Jeux\Épopée\jeu.exe)", "/Jeux/Épopée/jeu.exe", "/Jeux/Épopée", true},
      {R"(C:\Jeux\Vieux\JEU.EXE)", "/Jeux/Vieux/JEU.EXE", "/Jeux/Vieux", true},
      {R"(C:\Jeux\Outils\installer.Msi)", "/Jeux/Outils/installer.Msi", "/Jeux/Outils", true},
      {R"(C:\Jeux\Outils\demarrer.bat)", "/Jeux/Outils/demarrer.bat", "/Jeux/Outils", true},
      {R"(C:\Jeux\Raccourci.lnk)", "/Jeux/Raccourci.lnk", "/Jeux", true},
      {R"(C:\Jeux\Épopée)", "/Jeux/Épopée", nullptr, false},  // a folder: the file manager
  };
  std::string attendu_wine;
  std::size_t lancements = 0;
  for (const auto& c : cas) {
    const std::string natif = monde_.drive_c() + c.natif;
    if (c.par_wine) {
      Monde::ecrire(natif, "MZ");
      attendu_wine += monde_.drive_c() + c.dossier + "|" + monde_.prefixe() + "|start /d . /unix " + monde_.prefixe() +
                      "/dosdevices/c:" + c.natif + "\n";
    } else {
      std::filesystem::create_directories(natif);
    }
    EXPECT_EQ(valeur(cli({"launch", c.chemin}, application.environnement())), json("OK")) << c.chemin;
    application.attendre(++lancements);
  }
  // Another letter case finds the same program, as on Windows.
  EXPECT_EQ(valeur(cli({"launch", R"(c:\JEUX\ÉPOPÉE\Jeu.Exe)"}, application.environnement())), json("OK"));
  application.attendre(++lancements);
  attendu_wine += monde_.drive_c() + "/Jeux/Épopée|" + monde_.prefixe() + "|start /d . /unix " + monde_.prefixe() +
                  "/dosdevices/c:/Jeux/Épopée/jeu.exe\n";
  // The folder went to the desktop's handler, everything else to Wine, in
  // the launcher's prefix and the program's own folder, with no argument.
  const std::string journal = application.attendre(lancements);
  EXPECT_NE(journal.find(monde_.prefixe() + "/dosdevices/c:/Jeux/Épopée\n"), std::string::npos) << journal;
  EXPECT_EQ(Monde::lire(application.journal_wine()), attendu_wine);
}

}  // namespace
}  // namespace kestravon::test
