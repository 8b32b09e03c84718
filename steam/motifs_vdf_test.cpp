// Each scanner against a regular-expression reference, on generated texts
// made of the tokens that matter.
#include "steam/motifs_vdf.hpp"

#include <random>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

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

struct Trouve {
  std::string valeur, bloc;
  std::size_t debut, fin;
  bool operator==(const Trouve&) const = default;
};

std::vector<Trouve> par_regex(const std::string& texte, const std::regex& motif) {
  std::vector<Trouve> tous;
  for (auto it = std::sregex_iterator(texte.begin(), texte.end(), motif); it != std::sregex_iterator(); ++it) {
    const auto& m = *it;
    tous.push_back({m[1].str(), m.size() > 2 ? m[2].str() : "", static_cast<std::size_t>(m.position(0)),
                    static_cast<std::size_t>(m.position(0) + m.length(0))});
  }
  return tous;
}

std::vector<Trouve> par_scanner(std::string_view texte, const MotifEntree& motif) {
  std::vector<Trouve> tous;
  for (auto e = chercher_entree(texte, motif); e; e = chercher_entree(texte, motif, e->fin)) {
    tous.push_back({std::string(e->valeur), "", 0, e->fin});
  }
  return tous;
}

std::vector<Trouve> par_scanner_blocs(std::string_view texte) {
  std::vector<Trouve> tous;
  for (auto b = chercher_bloc_app(texte); b; b = chercher_bloc_app(texte, b->fin)) {
    tous.push_back({std::string(b->app_id), std::string(b->texte), 0, b->fin});
  }
  return tous;
}

TEST(MotifsVdf, EntreesCommeLaReference) {
  constexpr const char* kEspace = "[ \\t\\r\\n]";
  struct Cas {
    MotifEntree motif;
    std::string regex;
  } const cas[] = {
      {kPath, std::string("\"path\"") + kEspace + "+\"([^\"]+)\""},
      {kName, std::string("\"name\"") + kEspace + "+\"([^\"]+)\""},
      {kInstallDir, std::string("\"installdir\"") + kEspace + "+\"([^\"]+)\""},
      {kAppId, std::string("\"appid\"") + kEspace + "+\"([0-9]+)\""},
      {kPlaytime, std::string("\"Playtime\"") + kEspace + "*\"([0-9]+)\""},
      {kLastPlayed, std::string("\"LastPlayed\"") + kEspace + "*\"([0-9]+)\""},
  };
  std::mt19937 alea(730);
  for (const auto& c : cas) {
    const std::regex reference(c.regex);
    int trouves = 0;
    for (int i = 0; i < 4000; ++i) {
      const std::string texte = texte_aleatoire(alea);
      auto attendus = par_regex(texte, reference);
      for (auto& a : attendus) a.debut = 0;
      ASSERT_EQ(par_scanner(texte, c.motif), attendus) << c.regex << "\n" << texte;
      trouves += static_cast<int>(attendus.size());
      // The first match alone, as the manifest entries are read.
      const auto premier = chercher_entree(texte, c.motif);
      ASSERT_EQ(premier.has_value(), !attendus.empty());
    }
    EXPECT_GT(trouves, 50) << c.regex;  // the generated texts do match
  }
}

TEST(MotifsVdf, BlocsCommeLaReference) {
  const std::regex reference("\"([0-9]+)\"[ \\t\\r\\n]*\\{([^}]*)\\}");
  std::mt19937 alea(440);
  int trouves = 0;
  for (int i = 0; i < 8000; ++i) {
    const std::string texte = texte_aleatoire(alea);
    auto attendus = par_regex(texte, reference);
    for (auto& a : attendus) a.debut = 0;
    ASSERT_EQ(par_scanner_blocs(texte), attendus) << texte;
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
