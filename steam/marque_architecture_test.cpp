#include "steam/marque_architecture.hpp"

#include <gtest/gtest.h>

namespace kestravon {
namespace {

TEST(MarqueDArchitecture, TroncEtBits) {
  const struct {
    const char* nom;
    const char* tronc;
    int bits;
  } cas[] = {
      {"Grim Dawn.exe", "grim dawn.exe", 0},
      {"x64", "", 64},
      {"Win32", "", 32},
      {"TS4_x64.exe", "ts4.exe", 64},
      {"Jeu-Win64-Shipping.exe", "jeu-shipping.exe", 64},
      {"Jeu-32.exe", "jeu.exe", 32},
      {"Jeu_64b.exe", "jeu.exe", 64},
      {"bin64", "bin", 64},
      {"jeu.x86_64", "jeu", 64},  // never read as x86
      {"jeu.x86", "jeu", 32},
      {"x64_Jeu.exe", "jeu.exe", 64},
      {"amd64", "", 64},
      {"hl2.exe", "hl2.exe", 0},           // a digit is no mark
      {"1964.exe", "1964.exe", 0},         // nor digits after digits
      {"box64.exe", "box.exe", 64},        // a number after letters is
      {"max64x.exe", "max64x.exe", 0},     // but not inside a word
      {"Jeu x86 x64.exe", "jeu.exe", 64},  // 64 wins
  };
  for (const auto& c : cas) {
    const NomSansMarque n = sans_marque_d_architecture(c.nom);
    EXPECT_EQ(n.tronc, c.tronc) << c.nom;
    EXPECT_EQ(n.bits, c.bits) << c.nom;
  }
}

}  // namespace
}  // namespace kestravon
