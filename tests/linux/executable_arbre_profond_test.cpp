// The executable walk in a tree deeper than any path can name, built with
// the *at() calls that Linux offers.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "steam/executable.hpp"
#include "tests/monde.hpp"

namespace kestravon {
namespace {

namespace fs = std::filesystem;

// 10,000 folders deep: far past what a path can name, so the walk passes over
// the folders it cannot list, and still finds the game beside them.
TEST(ExecutableArbreProfond, LesDossiersInnommablesSontPassesOutre) {
  test::Monde monde;
  test::MondeActif actif(monde);
  const std::string common = monde.drive_c() + "/Jeu";
  test::Monde::ecrire(common + "/b/jeu.exe", "MZ");
  fs::create_directories(common + "/a");
  int fd = open((common + "/a").c_str(), O_RDONLY | O_DIRECTORY);
  std::vector<int> chaine{fd};
  for (int i = 0; i < 10000; ++i) {
    ASSERT_EQ(mkdirat(chaine.back(), "d", 0755), 0);
    chaine.push_back(openat(chaine.back(), "d", O_RDONLY | O_DIRECTORY));
  }
  CheminsTraites chemins_traites;
  EXPECT_EQ(choisir_executable(R"(C:\Jeu)", chemins_traites, false), R"(C:\Jeu\b\jeu.exe)");
  // Removed from the bottom up: no path reaches that far.
  for (std::size_t i = chaine.size() - 1; i > 0; --i) {
    close(chaine[i]);
    unlinkat(chaine[i - 1], "d", AT_REMOVEDIR);
  }
  close(chaine[0]);
}

}  // namespace
}  // namespace kestravon
