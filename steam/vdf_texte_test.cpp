// The text KeyValues reader, through what it tells its visitor.
#include "steam/vdf_texte.hpp"

#include <string>

#include <gtest/gtest.h>

namespace kestravon {
namespace {

// The walk written down: "cle{" opens, "}" closes, "cle=valeur" an entry.
class Journal : public VisiteurVdf {
 public:
  void ouvrir_section(std::string_view cle) override { texte += std::string(cle) + "{ "; }
  void fermer_section() override { texte += "} "; }
  void valeur(std::string_view cle, std::string_view valeur) override {
    texte += std::string(cle) + "=" + std::string(valeur) + " ";
  }
  std::string texte;
};

std::string lire(std::string_view vdf) {
  Journal j;
  lire_vdf_texte(vdf, j);
  return j.texte;
}

TEST(VdfTexte, CommeSteamLEcrit) {
  const struct {
    const char* vdf;
    const char* lu;
  } cas[] = {
      {"\"a\"\n{\n\t\"b\"\t\t\"1\"\n\t\"c\" { \"d\" \"\" }\n}\n", "a{ b=1 c{ d= } } "},
      {R"("chemin" "C:\\Jeux\\\"Tom\"\n\tfin" "x" "\q")", "chemin=C:\\Jeux\\\"Tom\"\n\tfin x=\\q "},  // escapes
      {"cle valeur\nsection { nue 3 }", "cle=valeur section{ nue=3 } "},                              // bare tokens
      {"\"a\" \"1\" // \"b\" \"2\"\n\"c\" \"3\"//fin", "a=1 c=3 "},                                   // comments
      {"\"a\" \"1\" [$WIN32]\n\"b\" [$!X360] { \"c\" \"2\" }", "a=1 b{ c=2 } "},                      // conditions
      {"\"a\"\"1\"\"b\"{\"c\"\"2\"}", "a=1 b{ c=2 } "},                                               // no spaces
  };
  for (const auto& c : cas) EXPECT_EQ(lire(c.vdf), c.lu) << c.vdf;
}

// A broken file is read as far as it makes sense, never failing.
TEST(VdfTexte, FichiersCasses) {
  const struct {
    const char* vdf;
    const char* lu;
  } cas[] = {
      {"} \"a\" \"1\" }", "a=1 "},                        // closing braces with nothing open
      {"\"a\" { \"b\" { \"c\" \"1\"", "a{ b{ c=1 } } "},  // sections left open at the end
      {"\"a\" { \"seule\" } \"b\" \"2\"", "a{ } b=2 "},   // a key with no value
      {"{ \"a\" \"1\" } \"b\" \"2\"", "{ a=1 } b=2 "},    // a section with no name still nests
      {"\"a\" \"non fermé", "a=non fermé "},
      {"\"a\"", ""},
      {"\"a\" [$WIN32", ""},
      {"", ""},
  };
  for (const auto& c : cas) EXPECT_EQ(lire(c.vdf), c.lu) << c.vdf;
}

// A hostile depth costs no stack and no memory beyond a counter.
TEST(VdfTexte, ProfondeurSansLimiteSansPile) {
  constexpr int kNiveaux = 1'000'000;
  std::string vdf;
  for (int i = 0; i < kNiveaux; ++i) vdf += "a{";
  struct Compte : VisiteurVdf {
    void ouvrir_section(std::string_view) override { ++profondeur, plus_profond = std::max(plus_profond, profondeur); }
    void fermer_section() override { --profondeur; }
    void valeur(std::string_view, std::string_view) override {}
    int profondeur = 0, plus_profond = 0;
  } compte;
  lire_vdf_texte(vdf, compte);
  EXPECT_EQ(compte.plus_profond, kNiveaux);
  EXPECT_EQ(compte.profondeur, 0);
}

}  // namespace
}  // namespace kestravon
