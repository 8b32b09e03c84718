// The registry read on a scratch key standing in for HKEY_LOCAL_MACHINE.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/platform.hpp"
#include "tests/monde.hpp"

namespace kestravon::platform {
namespace {

// Checks registry reads end to end: each test writes values under Steam's WOW6432Node key with raw
// registry calls, then reads them back through lire_registre_hklm, which opens its own handle. The
// fixture creates the key before each test and keeps a write-only handle that valeur and texte
// share. The cases cover text returned as stored, the 32-bit view, types that are not text, and a
// long value.
class RegistreWindows : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\WOW6432Node\\Valve\\Steam", 0, nullptr, 0, KEY_SET_VALUE,
                              nullptr, &cle_, nullptr),
              ERROR_SUCCESS);
  }
  void TearDown() override { RegCloseKey(cle_); }

  void valeur(const wchar_t* nom, DWORD type, const void* donnees, std::size_t taille) const {
    ASSERT_EQ(RegSetValueExW(cle_, nom, 0, type, static_cast<const BYTE*>(donnees), static_cast<DWORD>(taille)),
              ERROR_SUCCESS);
  }
  // The size is in bytes and counts the final NUL: 11 characters are stored as 24 bytes. Taking it
  // from t.size() keeps an inner NUL and what follows it.
  void texte(const wchar_t* nom, DWORD type, const std::wstring& t) const {
    valeur(nom, type, t.c_str(), (t.size() + 1) * sizeof(wchar_t));
  }
  static std::optional<std::string> lire(std::string_view nom) {
    return lire_registre_hklm(R"(SOFTWARE\WOW6432Node\Valve\Steam)", nom);
  }

  // Declared before actif_, which is built from it and so is destroyed first.
  test::Monde monde_;
  test::MondeActif actif_{monde_};
  HKEY cle_ = nullptr;
};

TEST_F(RegistreWindows, TexteTelQuIlEstStocke) {
  texte(L"InstallPath", REG_SZ, L"C:\\Program Files (x86)\\Steam \u00E9\u2013");
  texte(L"Extensible", REG_EXPAND_SZ, L"%ProgramFiles%\\Steam");
  texte(L"Coupe", REG_SZ, std::wstring(L"avant\0apres", 11));
  EXPECT_EQ(lire("InstallPath"), "C:\\Program Files (x86)\\Steam é–");
  EXPECT_EQ(lire("installpath"), "C:\\Program Files (x86)\\Steam é–");  // names ignore letter case
  EXPECT_EQ(lire("Extensible"), "%ProgramFiles%\\Steam");               // never expanded
  EXPECT_EQ(lire("Coupe"), "avant");                                    // a text ends at its first NUL
  EXPECT_EQ(lire_registre_hklm(R"(software\wow6432node\valve\STEAM)", "InstallPath"),
            "C:\\Program Files (x86)\\Steam é–");
}

// Steam's installer is a 32-bit program: its key is in the registry's 32-bit view.
TEST_F(RegistreWindows, LaVueDe32BitsCommeLEcritUnProgrammeDe32Bits) {
  HKEY vue32 = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Valve\\Steam", 0, nullptr, 0,
                            KEY_SET_VALUE | KEY_WOW64_32KEY, nullptr, &vue32, nullptr),
            ERROR_SUCCESS);
  const std::wstring chemin = L"D:\\Steam 32";
  ASSERT_EQ(RegSetValueExW(vue32, L"Ecrit32", 0, REG_SZ, reinterpret_cast<const BYTE*>(chemin.c_str()),
                           static_cast<DWORD>((chemin.size() + 1) * sizeof(wchar_t))),
            ERROR_SUCCESS);
  // lire names the key through WOW6432Node; ouvrir_cle drops that part and opens
  // SOFTWARE\Valve\Steam with KEY_WOW64_32KEY, the key written above.
  EXPECT_EQ(lire("Ecrit32"), "D:\\Steam 32");
  RegDeleteValueW(vue32, L"Ecrit32");
  RegCloseKey(vue32);
}

TEST_F(RegistreWindows, CeQuiNEstPasDuTexteEstAbsent) {
  const DWORD nombre = 1;
  valeur(L"Nombre", REG_DWORD, &nombre, sizeof nombre);
  // The literal's own NUL follows the written one, giving the double NUL that ends a REG_MULTI_SZ
  // list.
  const wchar_t plusieurs[] = L"a\0b\0";
  valeur(L"Plusieurs", REG_MULTI_SZ, plusieurs, sizeof plusieurs);
  // The bytes look like text, but the stored type decides.
  valeur(L"Binaire", REG_BINARY, "C:\\", 3);
  for (const char* nom : {"Nombre", "Plusieurs", "Binaire", "Absente"}) EXPECT_EQ(lire(nom), std::nullopt) << nom;
  // Here the key itself is missing, so ouvrir_cle returns nullptr before any value is queried.
  EXPECT_EQ(lire_registre_hklm(R"(SOFTWARE\Absente)", "InstallPath"), std::nullopt);
}

TEST_F(RegistreWindows, LongTexte) {
  const std::wstring long_(5000, L'x');
  texte(L"Long", REG_SZ, long_);
  EXPECT_EQ(lire("Long"), std::string(5000, 'x'));
}

}  // namespace
}  // namespace kestravon::platform
