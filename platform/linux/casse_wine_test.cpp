// Letter case on the Linux layer, as Wine has it: a path is found whatever
// its letter case, the exact name first; names Windows cannot hold name
// nothing.
#include "platform/linux/casse_wine.hpp"

#include <filesystem>

#include <gtest/gtest.h>

#include "launcher/launcher_api.hpp"
#include "platform/platform.hpp"
#include "tests/monde.hpp"

namespace kestravon::platform {
namespace {

namespace fs = std::filesystem;

class CasseWine : public testing::Test {
 protected:
  test::Monde monde_;
  test::MondeActif actif_{monde_};
  const std::string c_ = monde_.drive_c();
};

TEST_F(CasseWine, TrouveCeQueWineTrouve) {
  test::Monde::ecrire(c_ + "/Jeux/Mon jeu/jeu.exe", "MZ");
  test::Monde::ecrire(c_ + "/Jeux/Épopée d'été/Données/config.txt", "ok");
  test::Monde::ecrire(c_ + "/SteamLibrary/steamapps/appmanifest_1.acf", "");
  const struct {
    const char* chemin;
    bool existe;
  } cas[] = {
      {R"(C:\Jeux\Mon jeu\jeu.exe)", true},
      {R"(C:\jeux\MON JEU\JEU.EXE)", true},
      {R"(c:/JEUX/mon jeu/Jeu.Exe)", true},
      {R"(C:\JEUX\ÉPOPÉE D'ÉTÉ\DONNÉES\CONFIG.TXT)", true},   // accents upper-case too
      {R"(C:\Jeux\Epopee d'ete\Donnees\config.txt)", false},  // but an accent is no letter case
      {R"(C:\JEUX\MON JEU\JEU.EXE\plus)", false},             // below a file
      {R"(C:\JEUX\MON JEU\autre.exe)", false},
  };
  for (const auto& c : cas) EXPECT_EQ(existe(c.chemin), c.existe) << c.chemin;
  EXPECT_EQ(lire_fichier(R"(C:\jeux\épopée d'été\données\CONFIG.txt)"), "ok");
  const auto entrees = lister(R"(c:\steamlibrary\STEAMAPPS)");
  ASSERT_TRUE(entrees);
  ASSERT_EQ(entrees->size(), 1u);
  EXPECT_EQ(entrees->front().nom, "appmanifest_1.acf");
  // A game added by hand under another letter case: found, and stored as typed.
  {
    test::DossierCourant travail(monde_.travail());
    const auto ajout = LauncherAPI().ajouter_jeu_manuel("Mon jeu", R"(C:\JEUX\MON JEU\JEU.EXE)");
    EXPECT_EQ(ajout["succes"], true) << ajout;
    EXPECT_EQ(ajout["jeu"]["executable"], R"(C:\JEUX\MON JEU\JEU.EXE)") << ajout;
  }
  // The stored text is never rewritten: only the lookup ignores case.
  EXPECT_EQ(retrouver_casse(monde_.natif(R"(C:\JEUX\MON JEU\JEU.EXE)"), monde_.prefixe()),
            monde_.prefixe() + "/dosdevices/c:/Jeux/Mon jeu/jeu.exe");
}

TEST_F(CasseWine, LeNomExactD_AbordPuisLePremierDansL_OrdreDeWindows) {
  // Linux alone holds names equal but for letter case side by side.
  for (const char* nom : {"jeu.exe", "JEU.EXE", "Jeu.exe"}) test::Monde::ecrire(c_ + "/Jeu/" + nom, nom);
  EXPECT_EQ(lire_fichier(R"(C:\Jeu\jeu.exe)"), "jeu.exe");
  EXPECT_EQ(lire_fichier(R"(C:\Jeu\Jeu.exe)"), "Jeu.exe");
  EXPECT_EQ(lire_fichier(R"(C:\Jeu\jEU.exe)"), "JEU.EXE");
}

TEST_F(CasseWine, UnFichierNouveauVaDansLeDossierTrouveEtRemplaceSonHomonyme) {
  fs::create_directories(c_ + "/Données");
  ecrire_fichier_atomique(R"(C:\DONNÉES\liste.json)", "[1]");
  EXPECT_EQ(test::Monde::lire(c_ + "/Données/liste.json"), "[1]");
  ecrire_fichier_atomique(R"(C:\données\LISTE.JSON)", "[2]");
  EXPECT_EQ(test::Monde::lire(c_ + "/Données/liste.json"), "[2]");
  EXPECT_EQ(test::ordre_du_systeme(c_ + "/Données"), std::vector<std::string>{"liste.json"});
  EXPECT_TRUE(ecrire_fichier_nouveau(R"(C:\DONNÉES\Nouveau.json)", "[]"));
  EXPECT_TRUE(fs::exists(c_ + "/Données/Nouveau.json"));
  EXPECT_FALSE(ecrire_fichier_nouveau(R"(C:\DONNÉES\NOUVEAU.JSON)", "[3]"));  // it is there, under another case
}

// Linux holds names Windows cannot: they name nothing, as on Windows, so
// the launcher never reports a start that Wine cannot make.
TEST_F(CasseWine, NomsQueWindowsNePeutPasPorter) {
  for (const char* nom : {"a\"b.exe", "a<b.exe", "a>b.exe", "a|b.exe", "a?b.exe", "a*b.exe", "a:b.exe", "tab\tnom.exe",
                          "point.exe.", "espace.exe "}) {
    const std::string dossier = std::string("Dossier ") + nom;
    test::Monde::ecrire(c_ + "/Jeux/" + nom, "MZ");
    test::Monde::ecrire(c_ + "/" + dossier + "/jeu.exe", "MZ");
    EXPECT_FALSE(existe(std::string(R"(C:\Jeux\)") + nom)) << nom;
    EXPECT_FALSE(existe(R"(C:\)" + dossier + R"(\jeu.exe)")) << dossier;
    EXPECT_EQ(LauncherAPI().lancer_jeu(std::string(R"(C:\Jeux\)") + nom), "Erreur : Exécutable introuvable") << nom;
  }
}

}  // namespace
}  // namespace kestravon::platform
