/*
 * Checks path normalisation and joining purely as text, so none of the paths needs to exist and
 * the results do not depend on the system running the tests.
 */
#include "catalogue/chemin.hpp"

#include <gtest/gtest.h>

namespace kestravon {
namespace {

// In "..\a\..\..\b" the second ".." removes "a"; the third finds only a ".." before it and no
// root, so it is kept, giving "..\..\b".
TEST(NormaliserChemin, FormeNormale) {
  struct Cas {
    const char* chemin;
    const char* normal;
  } const cas[] = {
      {"C:/Games//X/./bin/../x.exe", R"(C:\Games\X\x.exe)"},
      {R"(C:\Games\X\)", R"(C:\Games\X)"},
      {R"(\..\a)", R"(\a)"},
      {R"(..\a\..\..\b)", R"(..\..\b)"},
      {"", "."},
      {"C:", "C:"},
      {R"(C:\)", R"(C:\)"},
      {"C:/", R"(C:\)"},
      {R"(C:\..\x)", R"(C:\x)"},                   // nothing above a root
      {R"(C:..\x)", R"(C:..\x)"},                  // drive-relative: ".." stays
      {R"(c:\GAMES\x.exe)", R"(c:\GAMES\x.exe)"},  // letter case kept
      {R"(.\.\)", "."},
      {R"(a\..)", "."},
      {R"(\\serveur\partage\jeux\..\x.exe)", R"(\\serveur\partage\x.exe)"},
      {R"(\\serveur\partage\..\..)", R"(\\serveur\partage\)"},
      {"//serveur/partage/x", R"(\\serveur\partage\x)"},
      {R"(\\?\C:\Jeux\..\x.exe)", R"(\\?\C:\x.exe)"},
      {R"(\\.\pipe\a\.\b)", R"(\\.\pipe\a\b)"},
      {R"(\\\x\..\y)", R"(\y)"},  // not a share: a rooted path
      {"jeux/x.exe", R"(jeux\x.exe)"},
  };
  // The input is streamed so that a failure names its row of the table.
  for (const auto& c : cas) EXPECT_EQ(normaliser_chemin(c.chemin), c.normal) << c.chemin;
}

TEST(NormaliserChemin, ComparaisonSensibleALaCasse) {
  // Duplicate detection compares these forms exactly, so two spellings differing only in case
  // count as different executables.
  EXPECT_NE(normaliser_chemin(R"(c:\GAMES\x.exe)"), normaliser_chemin(R"(C:\Games\x.exe)"));
  EXPECT_EQ(normaliser_chemin("C:/Games/x.exe"), normaliser_chemin(R"(C:\Games\x.exe)"));
}

TEST(JoindreChemin, UnSeulSeparateur) {
  EXPECT_EQ(joindre_chemin(R"(C:\Steam)", "steamapps"), R"(C:\Steam\steamapps)");
  EXPECT_EQ(joindre_chemin(R"(C:\Steam\)", "steamapps"), R"(C:\Steam\steamapps)");
  // Joining leaves the separators inside both parts alone; only the last character of the first
  // part decides whether a backslash is added.
  EXPECT_EQ(joindre_chemin("/home/u/kestravon", "ui/index.html"), R"(/home/u/kestravon\ui/index.html)");
  EXPECT_EQ(joindre_chemin("/", "ui/index.html"), "/ui/index.html");
  EXPECT_EQ(joindre_chemin("", "steamapps"), "steamapps");
}

}  // namespace
}  // namespace kestravon
