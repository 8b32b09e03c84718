// Steam's install folder, as the registry holds it.
#pragma once

#include <optional>
#include <string>

namespace kestravon {

// InstallPath of HKLM\SOFTWARE\WOW6432Node\Valve\Steam, used as stored.
// nullopt when Steam is not installed (key or value missing, or not text);
// throws platform::Erreur when the registry cannot be read.
std::optional<std::string> lire_chemin_steam();

}  // namespace kestravon
