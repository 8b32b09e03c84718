// The shell's refusals come back as the system's text for their error code.
// (Successful launches are tested through kestravon-cli with a test program.)
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/platform.hpp"
#include "platform/windows/win32.hpp"
#include "tests/monde.hpp"
#include "tests/windows/dossier_profond.hpp"

namespace kestravon::platform {
namespace {

std::string refus(const std::string& chemin) {
  try {
    ouvrir(chemin);
  } catch (const Erreur& e) {
    return e.what();
  }
  return "accepté";
}

TEST(OuvrirShell, RefusAvecLeTexteDuSysteme) {
  test::Monde monde;
  const std::string faux = monde.drive_c() + "\\faux.exe";
  test::Monde::ecrire(faux, "pas un programme");
  std::string attendu = message_systeme(ERROR_BAD_EXE_FORMAT);
  if (const auto i = attendu.find("%1"); i != std::string::npos) attendu.replace(i, 2, faux);
  EXPECT_EQ(refus(faux), "ShellExecuteExW(" + faux + "): " + attendu);

  const std::string absent = monde.drive_c() + "\\absent.exe";
  EXPECT_EQ(refus(absent), "ShellExecuteExW(" + absent + "): " + message_systeme(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(refus(""), "ShellExecuteExW(): " + message_systeme(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(refus(std::string("C:\\a\0b.exe", 10)).rfind("ShellExecuteExW(", 0), 0u);  // a NUL names nothing
}

// A path of 260 characters or more goes to the shell by its short name: the
// shell reaches the file (and refuses it for what it is, not for its path).
TEST(OuvrirShell, CheminPlusLongQueMaxPath) {
  if (GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version"))
    GTEST_SKIP() << "Wine's shell starts no file this deep, by its long or its short name";
  test::Monde monde;
  const std::string dossier = test::creer_dossier_profond(monde.drive_c(), 300);
  const std::string faux = dossier + "\\faux.exe";
  ecrire_fichier_atomique(faux, "pas un programme");
  const std::string texte = refus(faux);
  EXPECT_EQ(texte.rfind("ShellExecuteExW(" + faux + "): ", 0), 0u) << texte;
  EXPECT_EQ(texte.find(message_systeme(ERROR_FILE_NOT_FOUND)), std::string::npos) << texte;
  EXPECT_EQ(texte.find(message_systeme(ERROR_PATH_NOT_FOUND)), std::string::npos) << texte;
}

}  // namespace
}  // namespace kestravon::platform
