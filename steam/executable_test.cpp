// The walk that picks a Steam game's executable, on real folders.
#include "steam/executable.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
  std::optional<std::string> choisir() { return choisir_executable(R"(C:\Jeu)", chemins_traites_); }

  test::Monde monde_;
  test::PrefixeActif prefixe_{monde_.prefixe()};
  CheminsTraites chemins_traites_;
};

TEST_F(ExecutableTest, UnSousArbreEntierAvantLeFrereSuivant) {
  fichier("a/profond/profond.exe");
  fichier("b/b.exe");
  const auto noms = test::ordre_du_systeme(common());
  const std::string attendu = noms.front() == "a" ? R"(C:\Jeu\a\profond\profond.exe)" : R"(C:\Jeu\b\b.exe)";
  EXPECT_EQ(choisir(), attendu);
  EXPECT_TRUE(chemins_traites_.contains(attendu));
  // Taken: the next walk goes on to the other one, then there is none left.
  EXPECT_NE(choisir(), attendu);
  EXPECT_EQ(choisir(), std::nullopt);
}

TEST_F(ExecutableTest, CachesLiensEtDossiersNeSontPasCandidats) {
  fichier(".cache/cache.exe");
  fichier(".jeu.exe");
  fs::create_directories(common() + "/outil.exe");               // a folder, whatever its name
  fs::create_directory_symlink(common(), common() + "/boucle");  // a cycle
  fichier("vrai/JEU.EXE");
  EXPECT_EQ(choisir(), R"(C:\Jeu\vrai\JEU.EXE)");
  EXPECT_EQ(choisir(), std::nullopt);
}

TEST_F(ExecutableTest, LienVersUnDossierJamaisSuivi) {
  fichier("ailleurs.txt");
  test::Monde::ecrire(monde_.drive_c() + "/Autre/autre.exe", "MZ");
  fs::create_directory_symlink(monde_.drive_c() + "/Autre", common() + "/lien");
  EXPECT_EQ(choisir(), std::nullopt);
}

// 10,000 folders deep: far past what a path can name, so the walk passes over
// the folders it cannot list, and still finds the game beside them.
TEST_F(ExecutableTest, ArbreTresProfond) {
  fichier("b/jeu.exe");
  fs::create_directories(common() + "/a");
  int fd = open((common() + "/a").c_str(), O_RDONLY | O_DIRECTORY);
  std::vector<int> chaine{fd};
  for (int i = 0; i < 10000; ++i) {
    ASSERT_EQ(mkdirat(chaine.back(), "d", 0755), 0);
    chaine.push_back(openat(chaine.back(), "d", O_RDONLY | O_DIRECTORY));
  }
  EXPECT_EQ(choisir(), R"(C:\Jeu\b\jeu.exe)");
  // Removed from the bottom up: no path reaches that far.
  for (std::size_t i = chaine.size() - 1; i > 0; --i) {
    close(chaine[i]);
    unlinkat(chaine[i - 1], "d", AT_REMOVEDIR);
  }
  close(chaine[0]);
}

}  // namespace
}  // namespace kestravon
