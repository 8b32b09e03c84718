/*
 * Checks the conversions both ways on the same pairs of texts, then the inputs each direction must
 * refuse.
 */
#include "platform/windows/utf16.hpp"

#include <gtest/gtest.h>

namespace kestravon::platform {
namespace {

TEST(Utf16, AllerRetourStrict) {
  struct Cas {
    std::string utf8;
    std::wstring utf16;
  } const cas[] = {
      {"", L""},
      {"C:\\Jeux\\a.exe", L"C:\\Jeux\\a.exe"},
      {"Bêta – ü", L"B\u00EAta \u2013 \u00FC"},
      {"\xF0\x9F\x8E\xAE", L"\xD83C\xDFAE"},  // outside the BMP: a surrogate pair
      {std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(en_utf16(c.utf8), c.utf16) << c.utf8;
    EXPECT_EQ(en_utf8(c.utf16), c.utf8) << c.utf8;
  }
}

TEST(Utf16, RefusDeCeQuiNEstPasDuTexte) {
  // In order: a byte UTF-8 never uses, a sequence cut short, an encoded surrogate (U+D800), and
  // "/" in an overlong form.
  for (const char* mauvais : {"\xFF", "\xC3", "\xED\xA0\x80", "\xC0\xAF"}) {
    EXPECT_EQ(en_utf16(mauvais), std::nullopt) << mauvais;
  }
  // The last text holds both halves in the wrong order, so neither one pairs.
  for (const std::wstring& seul : {std::wstring(L"\xD83C"), std::wstring(L"a\xDFAE"), std::wstring(L"\xDFAE\xD83C")}) {
    EXPECT_EQ(en_utf8(seul), std::nullopt);
    EXPECT_NE(en_utf8_avec_remplacement(seul).find("\xEF\xBF\xBD"), std::string::npos);  // U+FFFD
  }
}

}  // namespace
}  // namespace kestravon::platform
