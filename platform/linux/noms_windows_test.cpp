// Names as Windows sees them: NTFS's listing order, letter case ignored,
// names Windows cannot hold.
#include "platform/linux/noms_windows.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace kestravon::platform {
namespace {

TEST(NomsWindows, OrdreDeNtfs) {
  // Each name sorts before the next one.
  const std::vector<std::string> ordre = {
      "a.exe",
      "B.exe",
      "bin",
      "_CommonRedist",  // '_' (0x5F) comes after the letters once they are upper-cased
      "É",              // U+00C9, after every ASCII letter
      "épopée",         // é upper-cases to É: equal so far, then shorter first
      "épopée.exe",
      "ÿ",             // upper-cases to Ÿ, U+0178: after U+00C9
      "𝔸",             // a surrogate pair, D835 DD38: before U+E000 in UTF-16, not in code points
      "\xEE\x80\x80",  // U+E000
  };
  for (std::size_t i = 0; i + 1 < ordre.size(); ++i) {
    EXPECT_LT(comparer_noms_windows(ordre[i], ordre[i + 1]), 0) << ordre[i] << " < " << ordre[i + 1];
    EXPECT_GT(comparer_noms_windows(ordre[i + 1], ordre[i]), 0) << ordre[i + 1] << " > " << ordre[i];
  }
  std::vector<std::string> melange(ordre.rbegin(), ordre.rend());
  std::sort(melange.begin(), melange.end(),
            [](const std::string& a, const std::string& b) { return comparer_noms_windows(a, b) < 0; });
  EXPECT_EQ(melange, ordre);
  // Names equal but for letter case, which only Linux holds side by side: as Wine, by their own units.
  EXPECT_LT(comparer_noms_windows("JEU.EXE", "jeu.exe"), 0);
  EXPECT_EQ(comparer_noms_windows("jeu.exe", "jeu.exe"), 0);
}

TEST(NomsWindows, CasseIgnoreeCommeWine) {
  const struct {
    const char* a;
    const char* b;
    bool memes;
  } cas[] = {
      {"MON JEU", "Mon jeu", true}, {"ÉPOPÉE D'ÉTÉ", "épopée d'été", true},
      {"ΣΊΣΥΦΟΣ", "σίσυφος", true},  // Greek, final sigma included: both upper-case to Σ
      {"STRASSE", "straße", false},  // ß has no simple upper case
      {"jeu", "jeu.exe", false},    {"e", "é", false},
  };
  for (const auto& c : cas) EXPECT_EQ(memes_noms_sans_casse(c.a, c.b), c.memes) << c.a << " / " << c.b;
}

TEST(NomsWindows, NomsQueWindowsNePeutPasPorter) {
  for (const char* nom : {"jeu.exe", "L'Épopée d'été", ".cache", "a b", "x.y.z", "𝔸"})
    EXPECT_TRUE(nom_possible_sous_windows(nom)) << nom;
  for (const char* nom : {"", ".", "..", "a<b", "a>b", "a:b", "a\"b", "a|b", "a?b", "a*b", "a\\b", "tab\tnom", "fin.",
                          "fin ", "\x7f-ok-mais-\xFF"})
    EXPECT_FALSE(nom_possible_sous_windows(nom)) << nom;
  EXPECT_TRUE(nom_possible_sous_windows("\x7f"));  // DEL is not a control character for Windows names
}

}  // namespace
}  // namespace kestravon::platform
