// On Linux a Wine prefix stands in for Windows: its system.reg is
// HKEY_LOCAL_MACHINE and its dosdevices/ hold the drives.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestravon::platform {

// $WINEPREFIX when set and not empty, else $HOME/.wine (Wine's own rule).
std::string prefixe_wine();

// Maps Windows path text onto the Linux path it names inside `prefixe`,
// "." and ".." resolved on the text as Windows does. nullopt for a text that
// names nothing: empty, holding a NUL, or with a component Windows cannot
// hold (see nom_possible_sous_windows). The mapping is lexical: letter case
// is kept, and retrouver_casse finds what Wine would find.
std::optional<std::string> chemin_linux(std::string_view chemin_windows, std::string_view prefixe);

// chemin_linux within the current prefix.
std::optional<std::string> chemin_linux(std::string_view chemin_windows);

}  // namespace kestravon::platform
