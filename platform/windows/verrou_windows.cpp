// Launchers sharing the custom game list take turns on the folder where it
// really lives: a lock on a hidden, empty file beside the list. Any account
// that may write that folder takes the same lock, from any session (fast
// user switching, two accounts whose shortcuts share one list), where a
// named mutex would be seen in its own session only.
#include <windows.h>

#include <cstdint>

#include "platform/platform.hpp"
#include "platform/windows/win32.hpp"

namespace kestravon::platform {

namespace {

// ".<name>.verrou" beside the file the list really is (links followed).
std::wstring fichier_du_verrou(std::string_view chemin) {
  const auto large = chemin_win32(chemin);
  if (!large) echouer("CreateFileW", chemin, ERROR_FILE_NOT_FOUND);
  const auto liste = chemin_complet(au_bout_des_liens(*large));
  if (!liste) echouer("GetFullPathNameW", chemin, GetLastError());
  const std::size_t barre = liste->find_last_of(L'\\');
  if (barre == std::wstring::npos) echouer("CreateFileW", chemin, ERROR_INVALID_NAME);
  return liste->substr(0, barre + 1) + L"." + liste->substr(barre + 1) + L".verrou";
}

}  // namespace

VerrouListe::VerrouListe(std::string_view chemin) {
  const std::wstring fichier = fichier_du_verrou(chemin);
  // Read access is enough to lock, so a lock file someone made read-only still serves.
  const HANDLE verrou =
      CreateFileW(fichier.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN, nullptr);
  if (verrou == INVALID_HANDLE_VALUE) echouer("CreateFileW", chemin, GetLastError());
  // The holder's lock ends with its handle, even when it dies.
  OVERLAPPED debut{};
  if (!LockFileEx(verrou, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &debut)) {
    const DWORD erreur = GetLastError();
    CloseHandle(verrou);
    echouer("LockFileEx", chemin, erreur);
  }
  poignee_ = reinterpret_cast<std::intptr_t>(verrou);
}

VerrouListe::~VerrouListe() {
  CloseHandle(reinterpret_cast<HANDLE>(poignee_));  // releases the lock
}

}  // namespace kestravon::platform
