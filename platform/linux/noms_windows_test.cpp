// The names Windows cannot hold.
#include "platform/linux/noms_windows.hpp"

#include <gtest/gtest.h>

namespace kestravon::platform {
namespace {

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
