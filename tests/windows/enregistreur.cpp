// Stands in for a game in the launch tests: appends one line to
// lancements.txt beside itself: "its path|its working folder|argument count".
#include <windows.h>

#include <shellapi.h>

#include <string>

namespace {

std::string utf8(const std::wstring& texte) {
  // A UTF-16 unit takes at most three bytes in UTF-8, so four are enough. Empty text makes the
  // conversion return 0, hence an empty result.
  std::string resultat(texte.size() * 4, '\0');
  const int n = WideCharToMultiByte(CP_UTF8, 0, texte.data(), static_cast<int>(texte.size()), resultat.data(),
                                    static_cast<int>(resultat.size()), nullptr, nullptr);
  resultat.resize(n > 0 ? n : 0);
  return resultat;
}

}  // namespace

int main() {
  std::wstring exe(32768, L'\0');
  exe.resize(GetModuleFileNameW(nullptr, exe.data(), static_cast<DWORD>(exe.size())));
  std::wstring dossier(32768, L'\0');
  dossier.resize(GetCurrentDirectoryW(static_cast<DWORD>(dossier.size()), dossier.data()));
  int arguments = 0;
  // Only the count is wanted, so the array is freed at once. It includes the program's name, hence
  // the minus one below.
  LocalFree(CommandLineToArgvW(GetCommandLineW(), &arguments));
  const std::string ligne = utf8(exe) + "|" + utf8(dossier) + "|" + std::to_string(arguments - 1) + "\n";
  const std::wstring journal = exe.substr(0, exe.find_last_of(L'\\') + 1) + L"lancements.txt";
  // Append access puts each launch's line after the earlier ones, and OPEN_ALWAYS creates the file
  // the first time. The sharing flags let a test read it meanwhile.
  HANDLE fichier = CreateFileW(journal.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (fichier == INVALID_HANDLE_VALUE) return 1;
  DWORD ecrit = 0;
  WriteFile(fichier, ligne.data(), static_cast<DWORD>(ligne.size()), &ecrit, nullptr);
  CloseHandle(fichier);
  return 0;
}
