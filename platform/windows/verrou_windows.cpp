// Launchers sharing the custom game list take turns on the folder where it
// really lives: a named mutex derived from that folder's full path, which
// the system removes with its last handle, so nothing is ever left behind.
#include <windows.h>

#include <cstdint>
#include <cstdio>

#include "platform/platform.hpp"
#include "platform/windows/win32.hpp"

namespace kestravon::platform {

namespace {

// One name per folder however its path is spelt: the full path of the
// folder where the list really lives (links followed), in upper case (NTFS
// ignores letter case), hashed to fit a mutex name.
std::wstring nom_du_verrou(std::string_view chemin) {
  const auto large = chemin_win32(chemin);
  if (!large) echouer("CreateMutexW", chemin, ERROR_FILE_NOT_FOUND);
  auto complet = chemin_complet(au_bout_des_liens(*large));
  if (!complet) echouer("GetFullPathNameW", chemin, GetLastError());
  std::wstring texte = forme_simple(std::move(*complet));
  const std::size_t barre = texte.find_last_of(L'\\');
  texte.resize(barre == std::wstring::npos ? 0 : barre);
  CharUpperBuffW(texte.data(), static_cast<DWORD>(texte.size()));
  std::uint64_t h = 0xcbf29ce484222325ull;  // FNV-1a over the UTF-16 code units
  for (wchar_t c : texte) {
    h = (h ^ (static_cast<std::uint16_t>(c) & 0xFF)) * 0x100000001b3ull;
    h = (h ^ (static_cast<std::uint16_t>(c) >> 8)) * 0x100000001b3ull;
  }
  wchar_t nom[64];
  std::swprintf(nom, 64, L"Local\\kestravon-jeux_perso-%016llx", static_cast<unsigned long long>(h));
  return nom;
}

}  // namespace

VerrouListe::VerrouListe(std::string_view chemin) {
  HANDLE mutex = CreateMutexW(nullptr, FALSE, nom_du_verrou(chemin).c_str());
  if (!mutex) echouer("CreateMutexW", chemin, GetLastError());
  // WAIT_ABANDONED: the holder died; the list is replaced atomically, so
  // what it left is whole.
  const DWORD attente = WaitForSingleObject(mutex, INFINITE);
  if (attente != WAIT_OBJECT_0 && attente != WAIT_ABANDONED) {
    const DWORD erreur = GetLastError();
    CloseHandle(mutex);
    echouer("WaitForSingleObject", chemin, erreur);
  }
  poignee_ = reinterpret_cast<std::intptr_t>(mutex);
}

VerrouListe::~VerrouListe() {
  HANDLE mutex = reinterpret_cast<HANDLE>(poignee_);
  ReleaseMutex(mutex);
  CloseHandle(mutex);
}

}  // namespace kestravon::platform
