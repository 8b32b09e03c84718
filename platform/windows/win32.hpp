// What the Win32 side of the platform layer shares: failure texts, the
// path form the wide-character calls take, and the program's own folder.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.hpp"

namespace kestravon::platform {

// The system's own text for an error code, without its final line break.
std::string message_systeme(DWORD code);

// ERROR_DISK_QUOTA_EXCEEDED, which MinGW's headers lack.
inline constexpr DWORD kErreurQuotaDisque = 1295;

// The kind of failure a Win32 error code reports.
Cause cause_de_code(DWORD code);

// Throws Erreur "appel(chemin): message", with the code's cause.
[[noreturn]] void echouer(std::string_view appel, std::string_view chemin, DWORD code);

// `chemin` in the form the file calls take: UTF-16, "/" turned into "\",
// and the "\\?\" form of the full path when that path, or a temporary name
// made beside it, is too long for the plain form. nullopt for a
// text that names nothing (empty, not UTF-8, or holding a NUL).
std::optional<std::wstring> chemin_win32(std::string_view chemin);

// Runs `essai` (a call giving its Win32 error, ERROR_SUCCESS when done)
// again while it fails only for a moment: access denied, sharing or lock
// violation, as when a scanner or another reader holds the file. Waits a
// little longer each time, about two seconds in all; returns the last answer.
DWORD reessayer_si_passager(const std::function<DWORD()>& essai);

// The absolute form of `chemin` (GetFullPathNameW); nullopt when refused.
std::optional<std::wstring> chemin_complet(const std::wstring& chemin);

// A path the system gave back, in its plain form ("\\?\" taken off).
std::wstring forme_simple(std::wstring chemin);

// The file a symbolic link leads to (its "\\?\" form), so that a replace
// writes through the link and a lock is taken where the file lives; `large`
// itself when it is no link or leads nowhere.
std::wstring au_bout_des_liens(const std::wstring& large);

// The folder of the running program (GetModuleFileNameW); nullopt when refused.
std::optional<std::wstring> dossier_du_programme();

}  // namespace kestravon::platform
