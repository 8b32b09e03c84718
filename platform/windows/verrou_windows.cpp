// Launchers sharing a working folder take turns on it: a named mutex
// derived from the folder's full path, which the system removes with its
// last handle, so nothing is ever left behind.
#include <windows.h>

#include <cstdint>
#include <cstdio>

#include "platform/platform.hpp"
#include "platform/windows/win32.hpp"

namespace kestravon::platform {

namespace {

// One name per folder however its path is spelt: the full path, in upper
// case (NTFS ignores letter case), hashed to fit a mutex name.
std::wstring nom_du_verrou() {
  auto dossier = chemin_complet(L".");
  if (!dossier) echouer("GetFullPathNameW", ".", GetLastError());
  std::wstring texte = forme_simple(std::move(*dossier));
  while (texte.size() > 3 && texte.ends_with(L'\\')) texte.pop_back();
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

VerrouDossierCourant::VerrouDossierCourant() {
  HANDLE mutex = CreateMutexW(nullptr, FALSE, nom_du_verrou().c_str());
  if (!mutex) echouer("CreateMutexW", ".", GetLastError());
  // WAIT_ABANDONED: the holder died; the list is replaced atomically, so
  // what it left is whole.
  const DWORD attente = WaitForSingleObject(mutex, INFINITE);
  if (attente != WAIT_OBJECT_0 && attente != WAIT_ABANDONED) {
    const DWORD erreur = GetLastError();
    CloseHandle(mutex);
    echouer("WaitForSingleObject", ".", erreur);
  }
  poignee_ = reinterpret_cast<std::intptr_t>(mutex);
}

VerrouDossierCourant::~VerrouDossierCourant() {
  HANDLE mutex = reinterpret_cast<HANDLE>(poignee_);
  ReleaseMutex(mutex);
  CloseHandle(mutex);
}

}  // namespace kestravon::platform
