// desinstaller.exe, the uninstaller that Settings › Apps and a silent
// `desinstaller.exe /S` run. It runs NSIS's uninstaller (desinstaller-nsis.exe,
// beside it) in place and waits for it, so that its caller gets that
// uninstaller's exit code: 2 when the launcher is open, for one. NSIS's own,
// started bare, copies itself to %TEMP%, starts the copy and returns 0 at
// once. A running program's file cannot be removed: once the uninstall is
// done, a copy of this program in %TEMP% removes this one and the emptied
// folder as soon as it has exited.
#include <windows.h>

#include <cstdint>
#include <cwchar>
#include <string>

namespace {

constexpr wchar_t kDesinstalleurNsis[] = L"desinstaller-nsis.exe";
// NSIS's own argument for a run in place; always the last one.
constexpr wchar_t kEnPlace[] = L" _?=";
// How the copy in %TEMP% is started: the handle of the process it waits for, then the file to remove.
constexpr wchar_t kEffacerApres[] = L"--effacer-apres ";

std::wstring ce_programme() {
  std::wstring chemin(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, chemin.data(), static_cast<DWORD>(chemin.size()));
    if (n == 0) return {};
    if (n < chemin.size()) {
      chemin.resize(n);
      return chemin;
    }
    chemin.resize(chemin.size() * 2);
  }
}

std::wstring dossier_de(const std::wstring& chemin) { return chemin.substr(0, chemin.find_last_of(L'\\')); }

// The command line after the program's name.
std::wstring arguments() {
  const std::wstring ligne = GetCommandLineW();
  std::size_t i = 0;
  if (!ligne.empty() && ligne[0] == L'"') {
    i = ligne.find(L'"', 1);
    i = i == std::wstring::npos ? ligne.size() : i + 1;
  } else {
    i = ligne.find_first_of(L" \t");
    if (i == std::wstring::npos) i = ligne.size();
  }
  while (i < ligne.size() && (ligne[i] == L' ' || ligne[i] == L'\t')) ++i;
  return ligne.substr(i);
}

constexpr DWORD kPasDemarre = ~DWORD{0};

// Runs `ligne` and waits for it: its exit code, or kPasDemarre.
DWORD executer(const std::wstring& programme, std::wstring ligne) {
  STARTUPINFOW demarrage{};
  demarrage.cb = sizeof demarrage;
  PROCESS_INFORMATION processus{};
  if (!CreateProcessW(programme.c_str(), ligne.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &demarrage,
                      &processus)) {
    return kPasDemarre;
  }
  CloseHandle(processus.hThread);
  WaitForSingleObject(processus.hProcess, INFINITE);
  DWORD code = 1;
  GetExitCodeProcess(processus.hProcess, &code);
  CloseHandle(processus.hProcess);
  return code;
}

// A file that a process just ended held: removed as soon as the system lets go of it.
void supprimer(const std::wstring& fichier) {
  for (int essai = 0; essai < 100; ++essai) {
    if (DeleteFileW(fichier.c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND) return;
    Sleep(100);
  }
}

// The copy in %TEMP%: waits for the uninstaller to exit, then removes it and its folder if nothing is left in it.
int effacer_apres(const std::wstring& reste) {
  wchar_t* fin = nullptr;
  const auto poignee = reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(std::wcstoull(reste.c_str(), &fin, 10)));
  std::wstring fichier(fin);
  while (!fichier.empty() && fichier.front() == L' ') fichier.erase(0, 1);
  if (fichier.size() >= 2 && fichier.front() == L'"' && fichier.back() == L'"') fichier = fichier.substr(1, fichier.size() - 2);
  if (poignee) {
    WaitForSingleObject(poignee, INFINITE);
    CloseHandle(poignee);
  }
  supprimer(fichier);
  RemoveDirectoryW(dossier_de(fichier).c_str());
  // Itself at the next start of the system, where the system lets a user do so.
  MoveFileExW(ce_programme().c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
  return 0;
}

// Starts the copy in %TEMP% that removes this program once it has exited.
void effacer_ce_programme_a_la_fin(const std::wstring& programme) {
  wchar_t temporaire[MAX_PATH + 1];
  const DWORD n = GetTempPathW(MAX_PATH + 1, temporaire);
  if (n == 0 || n > MAX_PATH) return;
  const std::wstring copie =
      std::wstring(temporaire) + L"kestravon-desinstallation-" + std::to_wstring(GetCurrentProcessId()) + L".exe";
  if (!CopyFileW(programme.c_str(), copie.c_str(), FALSE)) return;
  HANDLE moi = nullptr;
  if (!DuplicateHandle(GetCurrentProcess(), GetCurrentProcess(), GetCurrentProcess(), &moi, SYNCHRONIZE, TRUE, 0)) {
    DeleteFileW(copie.c_str());
    return;
  }
  std::wstring ligne = L"\"" + copie + L"\" " + kEffacerApres +
                       std::to_wstring(reinterpret_cast<std::uintptr_t>(moi)) + L" \"" + programme + L"\"";
  STARTUPINFOW demarrage{};
  demarrage.cb = sizeof demarrage;
  PROCESS_INFORMATION processus{};
  if (CreateProcessW(copie.c_str(), ligne.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                     temporaire, &demarrage, &processus)) {
    CloseHandle(processus.hThread);
    CloseHandle(processus.hProcess);
  } else {
    DeleteFileW(copie.c_str());
  }
  CloseHandle(moi);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  std::wstring options = arguments();
  if (options.starts_with(kEffacerApres)) return effacer_apres(options.substr(std::wcslen(kEffacerApres)));

  const std::wstring programme = ce_programme();
  const std::wstring dossier = dossier_de(programme);
  const std::wstring nsis = dossier + L"\\" + kDesinstalleurNsis;
  // Run in place by its caller (an upgrade removing this version), which
  // removes this program itself, as it would NSIS's.
  const std::size_t en_place = (L" " + options).find(kEnPlace);
  const bool appelant_en_place = en_place != std::wstring::npos;
  if (appelant_en_place) options.resize(en_place == 0 ? 0 : en_place - 1);

  const DWORD code = executer(nsis, L"\"" + nsis + L"\" " + options + kEnPlace + dossier);
  if (code == kPasDemarre) {
    if ((L" " + options + L" ").find(L" /S ") == std::wstring::npos) {
      MessageBoxW(nullptr,
                  (L"KESTRAVON ne peut pas être désinstallé : « " + nsis +
                   L" » manque. Installez KESTRAVON de nouveau, puis désinstallez-le.")
                      .c_str(),
                  L"Désinstallation de KESTRAVON", MB_OK | MB_ICONERROR);
    }
    return 1;
  }
  if (code == 0) {
    // Run in place, NSIS's uninstaller could not remove itself.
    supprimer(nsis);
    if (!appelant_en_place) effacer_ce_programme_a_la_fin(programme);
  }
  return static_cast<int>(code);
}
