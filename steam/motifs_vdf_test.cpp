// Each scanner against a regular-expression reference, on generated texts
// made of the tokens that matter.
#include "steam/motifs_vdf.hpp"

#include <random>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/reference_vdf.hpp"

namespace kestravon {
namespace {

// Texts mixing quotes, digits, braces, the keys, white space that counts and
// white space that does not (\v, \f), and bytes that are not ASCII.
std::string texte_aleatoire(std::mt19937& alea) {
  static const char* kJetons[] = {"\"", "\"", "\"path\"", "\"name\"", "\"installdir\"", "\"appid\"", "\"Playtime\"",
                                  "\"LastPlayed\"", "\"Playtimes\"", "\"PATH\"", "{", "}", "{", "}", " ", "\t", "\n",
                                  "\r\n", "\v", "\f", "0", "42", "730", "a", "C:\\\\Jeux", "\xC3\xA9", "\xFF", "x y",
                                  // Near matches, so that every pattern is met often.
                                  "\"730\"", "\"42\"", "\"\"", "\"7\"{", " {", "\"appid\" ", "\"Playtime\"\t",
                                  "\"LastPlayed\"", "\"9\" \"Playtime\"\"1\"}"};
  constexpr int kNombre = sizeof kJetons / sizeof kJetons[0];
  std::uniform_int_distribution<int> jeton(0, kNombre - 1), longueur(0, 40);
  std::string t;
  for (int n = longueur(alea); n > 0; --n) t += kJetons[jeton(alea)];
  return t;
}

TEST(MotifsVdf, EntreesCommeLaReference) {
  std::mt19937 alea(730);
  for (const auto& c : test::motifs_de_reference()) {
    const std::regex reference(c.regex);
    int trouves = 0;
    for (int i = 0; i < 4000; ++i) {
      const std::string texte = texte_aleatoire(alea);
      const auto attendus = test::par_regex(texte, reference);
      ASSERT_EQ(test::par_scanner(texte, c.motif), attendus) << c.regex << "\n" << texte;
      trouves += static_cast<int>(attendus.size());
      // The first match alone, as the manifest entries are read.
      const auto premier = chercher_entree(texte, c.motif);
      ASSERT_EQ(premier.has_value(), !attendus.empty());
    }
    EXPECT_GT(trouves, 50) << c.regex;  // the generated texts do match
  }
}

TEST(MotifsVdf, BlocsCommeLaReference) {
  const std::regex reference(test::kBlocAppDeReference);
  std::mt19937 alea(440);
  int trouves = 0;
  for (int i = 0; i < 8000; ++i) {
    const std::string texte = texte_aleatoire(alea);
    const auto attendus = test::par_regex(texte, reference);
    ASSERT_EQ(test::par_scanner_blocs(texte), attendus) << texte;
    trouves += static_cast<int>(attendus.size());
  }
  EXPECT_GT(trouves, 500);
}

TEST(MotifsVdf, CasNommes) {
  // The key must be followed at once by its closing quote; the case of keys counts.
  EXPECT_FALSE(chercher_entree(R"("Playtimes" "5")", kPlaytime));
  EXPECT_FALSE(chercher_entree(R"("playtime" "5")", kPlaytime));
  EXPECT_EQ(chercher_entree(R"("Playtime""5")", kPlaytime)->valeur, "5");
  // One or more white-space characters between key and value where required.
  EXPECT_FALSE(chercher_entree(R"("appid""730")", kAppId));
  EXPECT_FALSE(chercher_entree("\"name\"\v\"Jeu\"", kName));
  // First occurrence anywhere: a later valid one is found after an invalid one.
  EXPECT_EQ(chercher_entree(R"("name" "" "name"	"Jeu")", kName)->valeur, "Jeu");
  // A block ends at its first closing brace, nested sections included.
  const auto bloc = chercher_bloc_app("\"10\" { \"cloud\" { \"x\" \"1\" } \"Playtime\" \"5\" }");
  ASSERT_TRUE(bloc);
  EXPECT_EQ(bloc->app_id, "10");
  EXPECT_FALSE(chercher_entree(bloc->texte, kPlaytime));
}

}  // namespace
}  // namespace kestravon
