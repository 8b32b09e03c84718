// The walk that picks a Steam game's executable, on real folders.
#include "steam/executable.hpp"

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
  std::optional<std::string> choisir() { return choisir_executable(monde_.situer(R"(C:\Jeu)"), chemins_traites_); }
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
  fichier("a/profond/profond.exe");
  fichier("b/b.exe");
  const auto noms = test::ordre_du_systeme(common());
  const std::string attendu = ici(noms.front() == "a" ? R"(C:\Jeu\a\profond\profond.exe)" : R"(C:\Jeu\b\b.exe)");
  EXPECT_EQ(choisir(), attendu);
  EXPECT_TRUE(chemins_traites_.contains(attendu));
  // Taken: the next walk goes on to the other one, then there is none left.
  EXPECT_NE(choisir(), attendu);
  EXPECT_EQ(choisir(), std::nullopt);
}

TEST_F(ExecutableTest, CachesLiensEtDossiersNeSontPasCandidats) {
  fichier(".cache/cache.exe");
  fichier(".jeu.exe");
  fs::create_directories(test::chemin_fs(common() + "/outil.exe"));  // a folder, whatever its name
  lier(common(), common() + "/boucle");                              // a cycle, where links can be made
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

}  // namespace
}  // namespace kestravon
