// The Windows shell's open action: what a double-click in Explorer does.
#include <windows.h>

#include <objbase.h>
#include <shellapi.h>

#include <optional>
#include <string>

#include "platform/platform.hpp"
#include "platform/windows/utf16.hpp"
#include "platform/windows/win32.hpp"

namespace kestravon::platform {

namespace {

// The short (8.3) form of `chemin` (in the form the file calls take), plain;
// nullopt when the system gives none (GetLastError says why).
std::optional<std::wstring> forme_courte(const std::wstring& chemin) {
  std::wstring court(chemin.size() + 1, L'\0');
  DWORD n = GetShortPathNameW(chemin.c_str(), court.data(), static_cast<DWORD>(court.size()));
  if (n >= court.size()) {
    court.resize(n);
    n = GetShortPathNameW(chemin.c_str(), court.data(), static_cast<DWORD>(court.size()));
  }
  if (n == 0 || n >= court.size()) return std::nullopt;
  court.resize(n);
  return forme_simple(std::move(court));
}

// The shell cannot start a path of MAX_PATH characters or more, though the
// file calls reach it: such a path goes by its short (8.3) form, when the
// volume keeps one short enough.
std::wstring pour_le_shell(std::wstring large, std::string_view chemin) {
  if (large.size() < MAX_PATH) return large;
  const auto complet = chemin_win32(chemin);  // the "\\?\" form reaches it
  if (!complet) echouer("ShellExecuteExW", chemin, ERROR_FILE_NOT_FOUND);
  const auto court = forme_courte(*complet);
  if (!court) echouer("GetShortPathNameW", chemin, GetLastError());
  if (court->size() >= MAX_PATH) {
    throw Erreur("ShellExecuteExW(" + std::string(chemin) + "): path too long for the shell (" +
                 std::to_string(MAX_PATH) + " characters or more), and it has no short name short enough");
  }
  return *court;
}

// The folder a program starts in: its own, as Explorer's double-click
// gives it (games load their data by relative paths). nullopt when it
// cannot be told, or is too long for the shell even by its short name:
// the shell's rule for no folder then applies.
std::optional<std::wstring> dossier_de(const std::wstring& fichier) {
  auto complet = chemin_complet(fichier);
  if (!complet) return std::nullopt;
  const std::size_t barre = complet->find_last_of(L'\\');
  if (barre == std::wstring::npos) return std::nullopt;
  const bool racine = barre == 2 && (*complet)[1] == L':';
  complet->resize(racine ? barre + 1 : barre);  // "C:\" stays a root
  if (complet->size() < MAX_PATH) return complet;
  const auto texte = en_utf8(*complet);
  const auto large = texte ? chemin_win32(*texte) : std::nullopt;  // the "\\?\" form reaches it
  auto court = large ? forme_courte(*large) : std::nullopt;
  if (!court || court->size() >= MAX_PATH) return std::nullopt;
  return court;
}

}  // namespace

void ouvrir(std::string_view chemin) {
  // The path as given, only turned into UTF-16: the shell reads it as a
  // double-click would.
  const auto large = en_utf16(chemin);
  if (!large || large->empty() || large->find(L'\0') != std::wstring::npos)
    echouer("ShellExecuteExW", chemin, ERROR_FILE_NOT_FOUND);
  const std::wstring fichier = pour_le_shell(std::move(*large), chemin);
  // The shell may use COM for some file types; this thread may have it already.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  SHELLEXECUTEINFOW demande{};
  demande.cbSize = sizeof demande;
  // No dialog: a caller waiting on this call (the CLI, the window's one
  // worker) would wait for a click. Done before returning: the CLI exits
  // right after.
  demande.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
  demande.lpFile = fichier.c_str();
  const auto dossier = dossier_de(fichier);
  if (dossier) demande.lpDirectory = dossier->c_str();
  demande.nShow = SW_SHOWNORMAL;
  const BOOL lance = ShellExecuteExW(&demande);
  const DWORD erreur = lance ? ERROR_SUCCESS : GetLastError();
  if (SUCCEEDED(com)) CoUninitialize();
  if (!lance) echouer("ShellExecuteExW", chemin, erreur);
}

}  // namespace kestravon::platform
