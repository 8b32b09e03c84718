/*
 * Checks the UTF-8 validator on well-formed and malformed bytes, and the encoder at each sequence
 * length.
 */
#include "texte/utf8.hpp"

#include <gtest/gtest.h>

namespace kestravon {
namespace {

TEST(Utf8, ValidesEtInvalides) {
  struct Cas {
    // Holds its own length, so the row with an embedded NUL keeps its three bytes.
    std::string texte;
    bool valide;
  } const cas[] = {
      {"", true},
      {"Personnalisé", true},
      {"\xF0\x9F\x8E\xAE", true},   // U+1F3AE
      {"\xC3", false},              // truncated
      {"\xC0\xAF", false},          // overlong "/"
      {"\xED\xA0\x80", false},      // surrogate
      {"\xF4\x90\x80\x80", false},  // above U+10FFFF
      {"a\xFF"
       "b",
       false},
      {std::string("a\0b", 3), true},  // NUL is ASCII
  };
  for (const auto& c : cas) EXPECT_EQ(est_utf8_valide(c.texte), c.valide) << c.texte;
}

TEST(Utf8, EncodeLesPointsEtRemplaceLesSurrogats) {
  std::string s;
  // 0xE9 becomes 0xC3 (0xC0 | 3) then 0xA9 (0x80 | 0x29).
  for (std::uint32_t p : {0x41u, 0xE9u, 0x20ACu, 0x1F3AEu, 0xD800u}) ajouter_utf8(s, p);
  EXPECT_EQ(s, "Aé€\xF0\x9F\x8E\xAE\xEF\xBF\xBD");
}

}  // namespace
}  // namespace kestravon
