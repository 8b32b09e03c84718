#include "platform/windows/win32.hpp"

#include "platform/platform.hpp"
#include "platform/windows/utf16.hpp"

namespace kestravon::platform {

std::string message_systeme(DWORD code) {
  wchar_t* tampon = nullptr;
  const DWORD n =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, code, 0, reinterpret_cast<wchar_t*>(&tampon), 0, nullptr);
  std::wstring texte(tampon ? tampon : L"", n);
  LocalFree(tampon);
  while (!texte.empty() && (texte.back() == L'\r' || texte.back() == L'\n' || texte.back() == L' ')) texte.pop_back();
  const auto utf8 = en_utf8(texte);
  if (!utf8 || utf8->empty()) return "error " + std::to_string(code);
  return *utf8;
}

Cause cause_de_code(DWORD code) {
  switch (code) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return Cause::disque_plein;
    case kErreurQuotaDisque:
      return Cause::quota_atteint;
    case ERROR_WRITE_PROTECT:
      return Cause::disque_protege;
    case ERROR_ACCESS_DENIED:
      return Cause::acces_refuse;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
      return Cause::fichier_occupe;
    case ERROR_NOT_READY:  // a removable medium taken out
    case ERROR_CRC:
    case ERROR_SECTOR_NOT_FOUND:
    case ERROR_WRITE_FAULT:
    case ERROR_READ_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_IO_DEVICE:
    case ERROR_FILE_CORRUPT:
    case ERROR_DISK_CORRUPT:
      return Cause::erreur_materielle;
    default:
      return Cause::autre;
  }
}

void echouer(std::string_view appel, std::string_view chemin, DWORD code) {
  // Some texts name the file as "%1" (they are read without inserts).
  std::string message = message_systeme(code);
  for (std::size_t i = message.find("%1"); i != std::string::npos; i = message.find("%1", i + chemin.size())) {
    message.replace(i, 2, chemin);
  }
  throw Erreur(std::string(appel) + "(" + std::string(chemin) + "): " + message, cause_de_code(code));
}

DWORD reessayer_si_passager(const std::function<DWORD()>& essai) {
  constexpr DWORD kPauses[] = {10, 20, 40, 80, 160, 320, 500, 500, 500};  // ms, about two seconds
  DWORD erreur = essai();
  for (DWORD pause : kPauses) {
    if (erreur != ERROR_ACCESS_DENIED && erreur != ERROR_SHARING_VIOLATION && erreur != ERROR_LOCK_VIOLATION) break;
    Sleep(pause);
    erreur = essai();
  }
  return erreur;
}

namespace {

constexpr std::wstring_view kLong = L"\\\\?\\";

}  // namespace

std::optional<std::wstring> chemin_complet(const std::wstring& chemin) {
  std::wstring complet(chemin.size() + MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetFullPathNameW(chemin.c_str(), static_cast<DWORD>(complet.size()), complet.data(), nullptr);
    if (n == 0) return std::nullopt;
    if (n < complet.size()) {
      complet.resize(n);
      return complet;
    }
    complet.resize(n);
  }
}

std::optional<std::wstring> chemin_win32(std::string_view chemin) {
  // The calls would stop at a NUL and name another path: a folder's child
  // would then name the folder itself, and a walk would never end.
  if (chemin.empty() || chemin.find('\0') != std::string_view::npos) return std::nullopt;
  auto large = en_utf16(chemin);
  if (!large) return std::nullopt;
  if (large->starts_with(kLong)) return large;  // already in the form that is taken as it is
  for (auto& c : *large) {
    if (c == L'/') c = L'\\';
  }
  // Folders are created with a 248-character limit, files opened with 260:
  // past that, the "\\?\" form of the full path, which takes no "/", "."
  // or ".." of its own, hence the full path first. The limit applies to the
  // full path (a relative name in a deep working folder is long too) and to
  // the names made from this one: a temporary file beside it adds its own.
  constexpr std::size_t kLimite = 248, kMargeTemporaire = 40;
  const bool absolu =
      large->starts_with(L"\\\\") || (large->size() >= 3 && (*large)[1] == L':' && (*large)[2] == L'\\');
  if (absolu && large->size() + kMargeTemporaire < kLimite) return large;
  const auto complet = chemin_complet(*large);
  if (!complet) return large;  // left for the call itself to refuse
  if (complet->size() + kMargeTemporaire < kLimite) return large;
  if (complet->starts_with(L"\\\\.\\")) return std::wstring(kLong) + complet->substr(4);
  if (complet->starts_with(L"\\\\")) return std::wstring(kLong) + L"UNC" + complet->substr(1);
  return std::wstring(kLong) + *complet;
}

std::wstring forme_simple(std::wstring chemin) {
  if (chemin.starts_with(L"\\\\?\\UNC\\")) return L"\\" + chemin.substr(7);
  if (chemin.starts_with(kLong)) chemin.erase(0, kLong.size());
  return chemin;
}

std::optional<std::wstring> dossier_du_programme() {
  std::wstring chemin(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, chemin.data(), static_cast<DWORD>(chemin.size()));
    if (n == 0) return std::nullopt;
    if (n < chemin.size()) {
      chemin.resize(n);
      return chemin.substr(0, chemin.find_last_of(L'\\'));
    }
    chemin.resize(chemin.size() * 2);
  }
}

}  // namespace kestravon::platform
