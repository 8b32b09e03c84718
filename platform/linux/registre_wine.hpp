// Reads values out of a Wine registry file (system.reg): read only, never written.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestravon::platform {

// The text of value `valeur` of key `cle` (single backslashes, relative to the
// file's root) in the registry file's content `contenu`. Key paths and value
// names compare ignoring ASCII case; "@" is the key's default value (name "").
// nullopt when the key or the value is missing, or the value is not text
// (REG_SZ and REG_EXPAND_SZ are text; dword, hex and other str(N) are not).
std::optional<std::string> lire_valeur_registre_wine(std::string_view contenu, std::string_view cle,
                                                     std::string_view valeur);

}  // namespace kestravon::platform
