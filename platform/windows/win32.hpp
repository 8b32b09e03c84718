// What the Win32 side of the platform layer shares: failure texts and the
// path form the wide-character calls take.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace kestravon::platform {

// The system's own text for an error code, without its final line break.
std::string message_systeme(DWORD code);

// Throws Erreur "appel(chemin): message".
[[noreturn]] void echouer(std::string_view appel, std::string_view chemin, DWORD code);

// `chemin` in the form the file calls take: UTF-16, "/" turned into "\",
// and the "\\?\" form when it is too long for the plain one. nullopt for a
// text that names nothing (empty, not UTF-8, or holding a NUL).
std::optional<std::wstring> chemin_win32(std::string_view chemin);

// The absolute form of `chemin` (GetFullPathNameW); nullopt when refused.
std::optional<std::wstring> chemin_complet(const std::wstring& chemin);

// A path the system gave back, in its plain form ("\\?\" taken off).
std::wstring forme_simple(std::wstring chemin);

}  // namespace kestravon::platform
