// kestravon-cli on Windows: its launch, the shell's open action, seen
// through a test program standing in for a game; its text in a console.
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/windows/utf16.hpp"
#include "tests/cli.hpp"

namespace kestravon::test {
namespace {

namespace fs = std::filesystem;

TEST_F(CliTest, LaunchOuvreParLeShell) {
  const std::string jeu = monde_.situer(R"(C:\Jeux\Mon jeu é\jeu.exe)");
  fs::create_directories(chemin_fs(jeu).parent_path());
  fs::copy_file(chemin_fs(a_cote_du_test("kestravon_enregistreur.exe")), chemin_fs(jeu));

  // Forward slashes and ".." are used as passed; two launches, two "OK".
  for (const std::string& chemin : {jeu, monde_.situer("C:/Jeux/../Jeux/Mon jeu é/jeu.exe")}) {
    EXPECT_EQ(valeur(cli({"launch", chemin})), json("OK")) << chemin;
  }
  // The shell returns at once; the game writes down how it was started:
  // no arguments, in its own folder, as a double-click starts it.
  const std::string journal = monde_.drive_c() + R"(\Jeux\Mon jeu é\lancements.txt)";
  const std::string attendu = jeu + "|" + monde_.situer(R"(C:\Jeux\Mon jeu é)") + "|0\n";
  std::string lancements;
  for (int i = 0; i < 200 && lancements.size() < 2 * attendu.size(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::error_code absent;
    if (fs::exists(chemin_fs(journal), absent)) lancements = Monde::lire(journal);
  }
  EXPECT_EQ(lancements, attendu + attendu);
}

// A console shows both streams as written, whatever its code page: a French
// console's is 850, where UTF-8 bytes would read "Ã©".
TEST_F(CliTest, UneConsoleMontreLesDeuxFluxTelsQuEcrits) {
  FreeConsole();
  ASSERT_TRUE(AllocConsole());
  SetConsoleOutputCP(850);
  SECURITY_ATTRIBUTES heritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  const HANDLE ecran = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   &heritable, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(ecran, INVALID_HANDLE_VALUE);

  const auto dans_la_console = [&](const std::vector<std::string>& arguments) {
    std::wstring ligne = L"kestravon-cli.exe";
    for (const std::string& argument : arguments) ligne += L" \"" + *platform::en_utf16(argument) + L"\"";
    STARTUPINFOW demarrage{};
    demarrage.cb = sizeof demarrage;
    demarrage.dwFlags = STARTF_USESTDHANDLES;
    demarrage.hStdInput = nullptr;
    demarrage.hStdOutput = ecran;
    demarrage.hStdError = ecran;
    PROCESS_INFORMATION info{};
    const std::wstring programme = *platform::en_utf16(a_cote_du_test(KESTRAVON_CLI));
    const std::wstring dossier = *platform::en_utf16(monde_.travail());
    EXPECT_TRUE(CreateProcessW(programme.c_str(), ligne.data(), nullptr, nullptr, TRUE, 0, nullptr, dossier.c_str(),
                               &demarrage, &info));
    WaitForSingleObject(info.hProcess, 30000);
    DWORD code = 0;
    GetExitCodeProcess(info.hProcess, &code);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    return code;
  };
  EXPECT_EQ(dans_la_console({}), 2u);  // the help, on stderr
  const std::string jeu = monde_.situer(R"(C:\Jeux\Épopée\jeu.exe)");
  Monde::ecrire(jeu, "MZ");
  EXPECT_EQ(dans_la_console({"add", "Épopée héroïque", jeu}), 0u);  // the added record, on stdout

  CONSOLE_SCREEN_BUFFER_INFO tampon{};
  ASSERT_TRUE(GetConsoleScreenBufferInfo(ecran, &tampon));
  std::wstring ecrit(static_cast<std::size_t>(tampon.dwSize.X) * tampon.dwSize.Y, L' ');
  DWORD lus = 0;
  ASSERT_TRUE(ReadConsoleOutputCharacterW(ecran, ecrit.data(), static_cast<DWORD>(ecrit.size()), COORD{0, 0}, &lus));
  ecrit.resize(lus);
  CloseHandle(ecran);
  FreeConsole();
  const std::string texte = platform::en_utf8(ecrit).value_or("");
  EXPECT_NE(texte.find("ajoute un jeu à jeux_perso.json"), std::string::npos) << texte;
  EXPECT_NE(texte.find("\"nom\":\"Épopée héroïque\""), std::string::npos) << texte;
}

}  // namespace
}  // namespace kestravon::test
