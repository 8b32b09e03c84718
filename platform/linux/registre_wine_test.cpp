#include "platform/linux/registre_wine.hpp"

#include <gtest/gtest.h>

namespace kestravon::platform {
namespace {

constexpr const char* kCle = R"(SOFTWARE\WOW6432Node\Valve\Steam)";

// A system.reg as Wine writes it, with Steam's key among others.
std::string registre(std::string_view valeurs_steam) {
  return std::string(
             "WINE REGISTRY Version 2\n"
             ";; All keys relative to \\\\Machine\n"
             "\n"
             "#arch=win64\n"
             "\n"
             "[Software\\\\Wow6432Node\\\\Valve\\\\SteamService] 1797312220\n"
             "#time=1dc0a2b3c4d5e6f\n"
             "\"InstallPath\"=\"C:\\\\Faux\"\n"
             "\n"
             "[Software\\\\Wow6432Node\\\\Valve\\\\Steam] 1797312223\n"
             "#time=1dc0a2b3c4d5e6f\n") +
         std::string(valeurs_steam) +
         "\n"
         "[Software\\\\Wow6432Node\\\\Valve\\\\Steam\\\\Apps] 1797312224\n"
         "\"InstallPath\"=\"C:\\\\Sous-cle\"\n";
}

TEST(RegistreWine, LitLesTextesEtRefuseLeReste) {
  struct Cas {
    const char* valeurs;
    const char* nom;
    std::optional<std::string> attendu;
  } const cas[] = {
      {R"("InstallPath"="C:\\Program Files (x86)\\Steam")", "InstallPath", R"(C:\Program Files (x86)\Steam)"},
      // Value names ignore ASCII case.
      {R"("installpath"="C:\\Steam")", "InstallPath", R"(C:\Steam)"},
      // REG_EXPAND_SZ is text, returned unexpanded.
      {R"("InstallPath"=str(2):"%ProgramFiles%\\Steam")", "InstallPath", R"(%ProgramFiles%\Steam)"},
      // Not text: dword, binary, multi-string and other str(N).
      {R"("InstallPath"=dword:00000001)", "InstallPath", std::nullopt},
      {R"("InstallPath"=hex:43,00,3a,00)", "InstallPath", std::nullopt},
      {R"("InstallPath"=hex(7):43,00,00,00,00,00)", "InstallPath", std::nullopt},
      {R"("InstallPath"=str(7):"C:\\a\0C:\\b\0")", "InstallPath", std::nullopt},
      // Every escape of Wine's strings.
      {R"("InstallPath"="a\"b\\c\ad\be\ef\fg\nh\ri\tj\vk")", "InstallPath",
       "a\"b\\c\ad\be\x1B"
       "f\fg\nh\ri\tj\vk"},
      {R"("InstallPath"="\101\60\0601\7")", "InstallPath",
       "A00"
       "1\a"},
      {R"("InstallPath"="C:\\Jeux\\Pok\xe9mon \x20ac\x00e9t\xd83c\xdfae")", "InstallPath",
       "C:\\Jeux\\Pokémon €ét\xF0\x9F\x8E\xAE"},
      {R"("InstallPath"="\xd83c")", "InstallPath", "\xEF\xBF\xBD"},  // a lone surrogate
      // The text ends at its first NUL.
      {R"("InstallPath"="C:\\Steam\0reste")", "InstallPath", R"(C:\Steam)"},
      // Escapes in value names too; "@" is the default value.
      {R"("Install\x0050ath"="C:\\Steam")", "InstallPath", R"(C:\Steam)"},  // 4 digits: a hex digit follows
      {R"(@="C:\\Defaut")", "", R"(C:\Defaut)"},
      // Missing value; a value in another key (sub-key, sibling prefix key) does not count.
      {R"("Language"="french")", "InstallPath", std::nullopt},
      // Binary data over several lines: its continuation lines are not values.
      {"\"Blob\"=hex:00,01,\\\n  \"InstallPath\"=\"C:\\\\Pas ici\",\\\n  02\n\"InstallPath\"=\"C:\\\\Steam\"",
       "InstallPath", R"(C:\Steam)"},
      // Windows line endings.
      {"\"Language\"=\"french\"\r\n\"InstallPath\"=\"C:\\\\Steam\"\r", "InstallPath", R"(C:\Steam)"},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(lire_valeur_registre_wine(registre(c.valeurs), kCle, c.nom), c.attendu) << c.valeurs;
  }
  // A raw NUL byte ends the text as an escaped one does.
  EXPECT_EQ(lire_valeur_registre_wine(registre(std::string("\"InstallPath\"=\"C:\\\\Ste") + '\0' + "am\""), kCle,
                                      "InstallPath"),
            "C:\\Ste");
}

TEST(RegistreWine, ComparaisonDesCles) {
  const std::string contenu = registre(R"("InstallPath"="C:\\Steam")");
  // Key paths ignore ASCII case.
  EXPECT_EQ(lire_valeur_registre_wine(contenu, R"(software\wow6432node\VALVE\steam)", "InstallPath"), R"(C:\Steam)");
  // A key whose name is a prefix of another's is matched whole.
  EXPECT_EQ(lire_valeur_registre_wine(contenu, R"(SOFTWARE\WOW6432Node\Valve\SteamService)", "InstallPath"),
            R"(C:\Faux)");
  EXPECT_EQ(lire_valeur_registre_wine(contenu, R"(SOFTWARE\WOW6432Node\Valve\Steam\Apps)", "InstallPath"),
            R"(C:\Sous-cle)");
  EXPECT_EQ(lire_valeur_registre_wine(contenu, R"(SOFTWARE\WOW6432Node\Valve\Stea)", "InstallPath"), std::nullopt);
  EXPECT_EQ(lire_valeur_registre_wine(contenu, R"(SOFTWARE\Valve\Steam)", "InstallPath"), std::nullopt);
  // Escaped brackets inside a key name.
  EXPECT_EQ(lire_valeur_registre_wine("[A\\\\B\\]C] 1\n\"V\"=\"x\"\n", R"(A\B]C)", "V"), "x");
}

TEST(RegistreWine, ContenuIncompletOuVide) {
  EXPECT_EQ(lire_valeur_registre_wine("", kCle, "InstallPath"), std::nullopt);
  // A string cut by the end of its line is not a value.
  EXPECT_EQ(lire_valeur_registre_wine("[Software\\\\Wow6432Node\\\\Valve\\\\Steam] 1\n\"InstallPath\"=\"C:\\\\Ste",
                                      kCle, "InstallPath"),
            std::nullopt);
}

}  // namespace
}  // namespace kestravon::platform
