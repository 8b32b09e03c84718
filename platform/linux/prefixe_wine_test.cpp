#include "platform/linux/prefixe_wine.hpp"

#include <gtest/gtest.h>

namespace kestravon::platform {
namespace {

TEST(CheminLinux, CorrespondAuPrefixeWine) {
  const std::string P = "/home/u/.wine";
  struct Cas {
    const char* windows;
    std::optional<std::string> linux_;
  } const cas[] = {
      // Drive letters: lower-cased, under dosdevices; "C:foo" counts as "C:\foo".
      {R"(C:\Program Files (x86)\Steam)", P + "/dosdevices/c:/Program Files (x86)/Steam"},
      {R"(d:\Jeux\x.exe)", P + "/dosdevices/d:/Jeux/x.exe"},
      {"C:", P + "/dosdevices/c:/"},
      {"C:foo", P + "/dosdevices/c:/foo"},
      // Mixed separators, empty components dropped; "." and ".." resolved on
      // the text as Windows does, never above the drive or the share.
      {"C:/Games//X/./bin/../x.exe", P + "/dosdevices/c:/Games/X/x.exe"},
      {R"(C:\..\jeu.exe)", P + "/dosdevices/c:/jeu.exe"},
      {R"(C:\a\..\..\..\b)", P + "/dosdevices/c:/b"},
      {R"(C:\a\..)", P + "/dosdevices/c:/"},
      {R"(\\serveur\partage\..\..\x)", P + "/dosdevices/unc/serveur/partage/x"},
      {R"(\..\etc)", "/etc"},
      // UNC shares and the device forms.
      {R"(\\serveur\partage\jeu.exe)", P + "/dosdevices/unc/serveur/partage/jeu.exe"},
      {R"(\\?\C:\Jeux\x.exe)", P + "/dosdevices/c:/Jeux/x.exe"},
      {R"(\\.\C:\Jeux)", P + "/dosdevices/c:/Jeux"},
      {R"(\\?\UNC\serveur\partage\x)", P + "/dosdevices/unc/serveur/partage/x"},
      // Rooted and relative paths.
      {R"(\home\u\jeu)", "/home/u/jeu"},
      {"/home/u/jeu", "/home/u/jeu"},
      {R"(ui/index.html)", "ui/index.html"},
      {R"(jeux\..\x.exe)", "x.exe"},
      {R"(..\..\a\..\x)", "../../x"},
      {R"(a\..)", "."},
      // Letter case is kept.
      {R"(C:\JEUX\Jeu.EXE)", P + "/dosdevices/c:/JEUX/Jeu.EXE"},
      // Names nothing.
      {"", std::nullopt},
      {R"(\\?\)", std::nullopt},
  };
  for (const auto& c : cas) EXPECT_EQ(chemin_linux(c.windows, P), c.linux_) << c.windows;
  // The system would stop at the NUL: "C:\Jeu<NUL>\bin" would name C:\Jeu.
  EXPECT_EQ(chemin_linux(std::string("C:\\Jeu\0\\bin", 11), P), std::nullopt);
}

TEST(PrefixeWine, WineprefixPuisHome) {
  const char* ancien_prefixe = std::getenv("WINEPREFIX");
  const std::string sauve = ancien_prefixe ? ancien_prefixe : "";
  setenv("WINEPREFIX", "/tmp/p", 1);
  EXPECT_EQ(prefixe_wine(), "/tmp/p");
  setenv("WINEPREFIX", "", 1);
  EXPECT_EQ(prefixe_wine(), std::string(std::getenv("HOME")) + "/.wine");
  if (ancien_prefixe) {
    setenv("WINEPREFIX", sauve.c_str(), 1);
  } else {
    unsetenv("WINEPREFIX");
  }
}

}  // namespace
}  // namespace kestravon::platform
