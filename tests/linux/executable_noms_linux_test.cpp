// The executable walk on names that only Linux can hold: a "\" in a name is
// a separator once the name is Windows path text, so such a name is passed
// over, never followed out of the game's folder.
#include <filesystem>

#include <gtest/gtest.h>

#include "steam/executable.hpp"
#include "tests/monde.hpp"

namespace kestravon {
namespace {

TEST(ExecutableNomsLinux, UnAntislashNeSortJamaisDuDossier) {
  test::Monde monde;
  test::MondeActif actif(monde);
  test::Monde::ecrire(monde.drive_c() + "/Outils/autre.exe", "MZ");
  test::Monde::ecrire(monde.drive_c() + "/Jeu/bin/jeu.exe", "MZ");
  // Listed before "bin", and named C:\Outils\autre.exe once joined to C:\Jeu.
  test::Monde::ecrire(monde.drive_c() + "/Jeu/a\\..\\..\\Outils\\autre.exe", "MZ");
  test::Monde::ecrire(monde.drive_c() + "/Jeu/a\\..\\..\\Outils/autre.exe", "MZ");
  CheminsTraites chemins_traites;
  EXPECT_EQ(choisir_executable(R"(C:\Jeu)", chemins_traites, false), R"(C:\Jeu\bin\jeu.exe)");
  EXPECT_EQ(choisir_executable(R"(C:\Jeu)", chemins_traites, false), std::nullopt);
  // Steam's own entries reach no such name either.
  chemins_traites.clear();
  EXPECT_EQ(choisir_programme_de_steam(R"(C:\Jeu)", {R"(a\..\..\Outils\autre.exe)"}, chemins_traites), std::nullopt);
}

}  // namespace
}  // namespace kestravon
