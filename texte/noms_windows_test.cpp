// Names compared as Windows compares file names: NTFS's listing order and
// letter case ignored, by Windows' own upper-case table.
#include "texte/noms_windows.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

namespace kestravon {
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
      {"MON JEU", "Mon jeu", true},
      {"ÉPOPÉE D'ÉTÉ", "épopée d'été", true},
      {"ΣΊΣΥΦΟΣ", "σίσυφοσ", true},
      // Windows' file names keep these apart: final sigma, micro sign, dotless i, long s.
      {"ΟΔΥΣΣΕΥΣ", "Οδυσσευς", false},
      {"Μ", "µ", false},
      {"I", "ı", false},
      {"S", "ſ", false},
      {"STRASSE", "straße", false},  // ß has no simple upper case
      {"jeu", "jeu.exe", false},
      {"e", "é", false},
  };
  for (const auto& c : cas) EXPECT_EQ(memes_noms_sans_casse(c.a, c.b), c.memes) << c.a << " / " << c.b;
}

#ifdef _WIN32
// The table is the one Wine and Windows compare file names with, unit for unit.
TEST(NomsWindows, LaTableEstCelleDeWindows) {
  using Majuscule = WCHAR(WINAPI*)(WCHAR);
  const auto systeme = reinterpret_cast<Majuscule>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlUpcaseUnicodeChar")));
  ASSERT_TRUE(systeme);
  int differentes = 0;
  for (unsigned u = 0; u <= 0xFFFF; ++u) {
    const unsigned nous = majuscule_windows(static_cast<char16_t>(u));
    const unsigned windows = systeme(static_cast<WCHAR>(u));
    if (nous != windows && ++differentes <= 10)
      ADD_FAILURE() << std::hex << "U+" << u << " : " << nous << ", Windows " << windows;
  }
  EXPECT_EQ(differentes, 0);
}
#endif

}  // namespace
}  // namespace kestravon
