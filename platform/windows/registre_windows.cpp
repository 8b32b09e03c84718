// HKEY_LOCAL_MACHINE through RegGetValueW. A key under WOW6432Node (where
// 32-bit programs such as Steam's installer write) is opened the documented
// way, in the registry's 32-bit view (KEY_WOW64_32KEY), not by that name.
#include <windows.h>

#include "platform/platform.hpp"
#include "platform/windows/utf16.hpp"
#include "platform/windows/win32.hpp"
#include "texte/ascii.hpp"

namespace kestravon::platform {

namespace {

constexpr std::string_view kLogiciels = "SOFTWARE\\";
constexpr std::string_view kVue32Bits = "WOW6432Node\\";

// The key `cle` opened for reading; nullptr when it is not there.
HKEY ouvrir_cle(std::string_view cle) {
  REGSAM acces = KEY_QUERY_VALUE;
  std::string chemin(cle);
  if (commence_sans_casse_ascii(cle, kLogiciels) &&
      commence_sans_casse_ascii(cle.substr(kLogiciels.size()), kVue32Bits)) {
    chemin = std::string(kLogiciels) + std::string(cle.substr(kLogiciels.size() + kVue32Bits.size()));
    acces |= KEY_WOW64_32KEY;
  }
  const auto large = en_utf16(chemin);
  HKEY ouverte = nullptr;
  if (!large) return nullptr;
  const LSTATUS etat = RegOpenKeyExW(HKEY_LOCAL_MACHINE, large->c_str(), 0, acces, &ouverte);
  if (etat == ERROR_FILE_NOT_FOUND) return nullptr;
  if (etat != ERROR_SUCCESS)
    echouer("RegOpenKeyExW", std::string("HKEY_LOCAL_MACHINE\\") + std::string(cle), static_cast<DWORD>(etat));
  return ouverte;
}

}  // namespace

std::optional<std::string> lire_registre_hklm(std::string_view cle, std::string_view valeur) {
  const auto valeur_large = en_utf16(valeur);
  if (!valeur_large) return std::nullopt;
  const HKEY ouverte = ouvrir_cle(cle);
  if (!ouverte) return std::nullopt;
  // Text as stored: an expandable string is not expanded.
  constexpr DWORD kTexte = RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND;
  std::wstring donnees;
  DWORD taille = 0;
  LSTATUS etat = RegGetValueW(ouverte, nullptr, valeur_large->c_str(), kTexte, nullptr, nullptr, &taille);
  while (etat == ERROR_SUCCESS || etat == ERROR_MORE_DATA) {
    donnees.resize(taille / sizeof(wchar_t) + 1);
    taille = static_cast<DWORD>(donnees.size() * sizeof(wchar_t));
    etat = RegGetValueW(ouverte, nullptr, valeur_large->c_str(), kTexte, nullptr, donnees.data(), &taille);
    if (etat == ERROR_SUCCESS) {
      RegCloseKey(ouverte);
      donnees.resize(taille / sizeof(wchar_t));
      donnees.resize(std::wstring_view(donnees.c_str()).size());  // a text ends at its first NUL
      return en_utf8(donnees);
    }
  }
  RegCloseKey(ouverte);
  if (etat == ERROR_FILE_NOT_FOUND || etat == ERROR_UNSUPPORTED_TYPE) return std::nullopt;
  echouer("RegGetValueW", std::string("HKEY_LOCAL_MACHINE\\") + std::string(cle) + "\\" + std::string(valeur),
          static_cast<DWORD>(etat));
}

}  // namespace kestravon::platform
