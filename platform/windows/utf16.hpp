// Windows text is UTF-16, the launcher's is UTF-8: converted at the edge of
// the Win32 calls only, strictly both ways.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestravon::platform {

// nullopt when `texte` is not well-formed UTF-8.
std::optional<std::wstring> en_utf16(std::string_view texte);

// nullopt when `texte` holds a surrogate without its pair.
std::optional<std::string> en_utf8(std::wstring_view texte);

// The same, with U+FFFD for each lone surrogate.
std::string en_utf8_avec_remplacement(std::wstring_view texte);

}  // namespace kestravon::platform
