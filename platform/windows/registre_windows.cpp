// HKEY_LOCAL_MACHINE through RegGetValueW, which opens and closes the key itself.
#include <windows.h>

#include "platform/platform.hpp"
#include "platform/windows/utf16.hpp"
#include "platform/windows/win32.hpp"

namespace kestravon::platform {

std::optional<std::string> lire_registre_hklm(std::string_view cle, std::string_view valeur) {
  const auto cle_large = en_utf16(cle);
  const auto valeur_large = en_utf16(valeur);
  // A key or value name that is not valid UTF-8 counts as absent, not as an error.
  if (!cle_large || !valeur_large) return std::nullopt;
  // Text as stored: an expandable string is not expanded.
  constexpr DWORD kTexte = RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND;
  std::wstring donnees;
  DWORD taille = 0;
  // Without a buffer, this call only asks for the size, in bytes.
  LSTATUS etat =
      RegGetValueW(HKEY_LOCAL_MACHINE, cle_large->c_str(), valeur_large->c_str(), kTexte, nullptr, nullptr, &taille);
  // The value may grow between two calls: ERROR_MORE_DATA then brings the new size and another
  // turn.
  while (etat == ERROR_SUCCESS || etat == ERROR_MORE_DATA) {
    // One unit more than asked, which also covers an odd size: 13 bytes give 7 units, so 14 bytes.
    donnees.resize(taille / sizeof(wchar_t) + 1);
    taille = static_cast<DWORD>(donnees.size() * sizeof(wchar_t));
    etat = RegGetValueW(HKEY_LOCAL_MACHINE, cle_large->c_str(), valeur_large->c_str(), kTexte, nullptr, donnees.data(),
                        &taille);
    if (etat == ERROR_SUCCESS) {
      donnees.resize(taille / sizeof(wchar_t));
      donnees.resize(std::wstring_view(donnees.c_str()).size());  // a text ends at its first NUL
      // A lone surrogate in the stored text also gives nullopt.
      return en_utf8(donnees);
    }
  }
  // A missing key, a missing value and a non-text type all read as absent; other errors throw.
  if (etat == ERROR_FILE_NOT_FOUND || etat == ERROR_UNSUPPORTED_TYPE) return std::nullopt;
  echouer("RegGetValueW", std::string("HKEY_LOCAL_MACHINE\\") + std::string(cle) + "\\" + std::string(valeur),
          static_cast<DWORD>(etat));
}

}  // namespace kestravon::platform
