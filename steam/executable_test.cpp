// The walk that picks a Steam game's executable, on real folders.
#include "steam/executable.hpp"

#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

#include "tests/monde.hpp"

namespace kestravon {
namespace {

namespace fs = std::filesystem;

class ExecutableTest : public testing::Test {
 protected:
  std::string common() const { return monde_.drive_c() + "/Jeu"; }
  void fichier(const std::string& relatif) const { test::Monde::ecrire(common() + "/" + relatif, "MZ"); }
  std::optional<std::string> choisir() {
    return choisir_executable(monde_.situer(R"(C:\Jeu)"), chemins_traites_, false);
  }
  std::string ici(std::string_view texte) const { return monde_.situer(texte); }
  // Links need rights that Windows gives only to some accounts.
  static bool lier(const std::string& cible, const std::string& lien) {
    std::error_code refus;
    fs::create_directory_symlink(test::chemin_fs(cible), test::chemin_fs(lien), refus);
    return !refus;
  }

  test::Monde monde_;
  test::MondeActif actif_{monde_};
  CheminsTraites chemins_traites_;
};

TEST_F(ExecutableTest, UnSousArbreEntierAvantLeFrereSuivant) {
  fichier("b/b.exe");
  fichier("A/profond/profond.exe");
  const std::string attendu = ici(R"(C:\Jeu\A\profond\profond.exe)");
  EXPECT_EQ(choisir(), attendu);
  EXPECT_TRUE(chemins_traites_.contains(attendu));
  // Taken: the next walk goes on to the other one, then there is none left.
  EXPECT_EQ(choisir(), ici(R"(C:\Jeu\b\b.exe)"));
  EXPECT_EQ(choisir(), std::nullopt);
}

// Games ship crash reporters and runtime installers beside their program,
// and the listing puts UnityCrashHandler64.exe before any game named after
// "U": never the game, whatever the letter case.
TEST_F(ExecutableTest, LesAssistantsNeSontJamaisLeJeu) {
  const struct {
    const char* assistant;
    const char* jeu;
  } cas[] = {
      {"UnityCrashHandler64.exe", "valheim.exe"},
      {"UnityCrashHandler32.exe", "Valheim.exe"},
      {"unitycrashhandler64.EXE", "Zebre.exe"},
      {"CrashReportClient.exe", "Engine/Binaries/Win64/Jeu-Win64-Shipping.exe"},
      {"CrashReporter.exe", "Zebre.exe"},
      {"crashpad_handler.exe", "Zebre.exe"},
      {"DXSETUP.exe", "Zebre.exe"},
      {"UE4PrereqSetup_x64.exe", "Zebre.exe"},
      {"UEPrereqSetup_x64.exe", "Zebre.exe"},
      {"EasyAntiCheat_Setup.exe", "Zebre.exe"},
      {"EasyAntiCheat_EOS_Setup.exe", "Zebre.exe"},
      {"dotNetFx40_Full_x86_x64.exe", "Zebre.exe"},
      {"oalinst.exe", "Zebre.exe"},
      {"vcredist_x64.exe", "Zebre.exe"},
  };
  for (const auto& c : cas) {
    std::filesystem::remove_all(common());
    fichier(c.assistant);
    fichier(c.jeu);
    std::string jeu = std::string(R"(C:\Jeu\)") + c.jeu;
    std::replace(jeu.begin(), jeu.end(), '/', '\\');
    EXPECT_EQ(choisir(), ici(jeu)) << c.assistant;
    chemins_traites_.clear();
  }
  // A folder holding nothing but helpers has no game.
  std::filesystem::remove_all(common());
  for (const char* assistant : {"UnityCrashHandler64.exe", "CrashReportClient.exe", "Redist/DXSETUP.exe"})
    fichier(assistant);
  EXPECT_EQ(choisir(), std::nullopt);
}

TEST_F(ExecutableTest, CachesLiensEtDossiersNeSontPasCandidats) {
  fichier(".cache/cache.exe");
  fichier(".jeu.exe");
  fs::create_directories(test::chemin_fs(common() + "/outil.exe"));  // a folder, whatever its name
  lier(common(), common() + "/boucle");                              // a cycle, where links can be made
  // A link to nothing could never start, where links can be made.
  std::error_code refus;
  fs::create_symlink(test::chemin_fs(common() + "/nulle-part.exe"), test::chemin_fs(common() + "/mort.exe"), refus);
  fichier("vrai/JEU.EXE");
  EXPECT_EQ(choisir(), ici(R"(C:\Jeu\vrai\JEU.EXE)"));
  EXPECT_EQ(choisir(), std::nullopt);
}

TEST_F(ExecutableTest, LienVersUnDossierJamaisSuivi) {
  fichier("ailleurs.txt");
  test::Monde::ecrire(monde_.drive_c() + "/Autre/autre.exe", "MZ");
  if (!lier(monde_.drive_c() + "/Autre", common() + "/lien")) GTEST_SKIP() << "no right to make links here";
  EXPECT_EQ(choisir(), std::nullopt);
}

// Steam's own launch entries: the files they name, with the names the disk
// gives them, never outside the install folder, never a helper or a launcher.
TEST_F(ExecutableTest, LeProgrammeQueNommeSteam) {
  fichier("Bin/Jeu.exe");
  fichier("Bin/Outil.EXE");
  fichier("lanceur/launcher.exe");
  fichier("Bin/UnityCrashHandler64.exe");
  fichier("script.bat");
  fs::create_directories(test::chemin_fs(common() + "/dossier.exe"));
  test::Monde::ecrire(monde_.drive_c() + "/Autre/autre.exe", "MZ");
  const bool lien = lier(monde_.drive_c() + "/Autre", common() + "/lien");
  const struct {
    std::vector<std::string> programmes;
    const char* attendu;  // "" for none
  } cas[] = {
      {{"bin\\jeu.exe"}, R"(C:\Jeu\Bin\Jeu.exe)"},  // as the disk writes it
      {{"./Bin//outil.exe"}, R"(C:\Jeu\Bin\Outil.EXE)"},
      {{"script.bat"}, R"(C:\Jeu\script.bat)"},  // what Steam starts, not only "*.exe"
      {{"..\\Autre\\autre.exe", "lien/autre.exe", "dossier.exe", "", "absent.exe"}, ""},
      {{"lanceur\\launcher.exe", "Bin/UnityCrashHandler64.exe", "Bin/Jeu.exe"}, R"(C:\Jeu\Bin\Jeu.exe)"},
  };
  (void)lien;
  for (const auto& c : cas) {
    chemins_traites_.clear();
    const auto choisi = choisir_programme_de_steam(ici(R"(C:\Jeu)"), c.programmes, chemins_traites_);
    EXPECT_EQ(choisi.value_or(""), *c.attendu ? ici(c.attendu) : "") << c.programmes[0];
  }
  // Taken already: none.
  EXPECT_EQ(choisir_programme_de_steam(ici(R"(C:\Jeu)"), {"Bin/Jeu.exe"}, chemins_traites_), std::nullopt);
}

}  // namespace
}  // namespace kestravon
