// The shell's refusals come back as the system's text for their error code.
// (Successful launches are tested through kestravon-cli with a test program.)
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/platform.hpp"
#include "platform/windows/win32.hpp"
#include "tests/monde.hpp"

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
  EXPECT_EQ(refus(faux), "ShellExecuteW(" + faux + "): " + attendu);

  const std::string absent = monde.drive_c() + "\\absent.exe";
  EXPECT_EQ(refus(absent), "ShellExecuteW(" + absent + "): " + message_systeme(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(refus(""), "ShellExecuteW(): " + message_systeme(ERROR_FILE_NOT_FOUND));
}

}  // namespace
}  // namespace kestravon::platform
