// The open action on Linux, split so that tests can choose the Wine it uses.
#pragma once

#include <optional>
#include <string>

namespace kestravon::platform {

// Opens the Linux path `natif` as a double-click on a Windows desktop would:
// a Windows program through `wine` (when there is one) in the prefix
// `prefixe`, anything else with the desktop's default application (GIO).
// Throws Erreur with the OS's text; when no Wine and no desktop application
// can start a Windows program, the text first says so in French.
void ouvrir_natif(const std::string& natif, const std::optional<std::string>& wine, const std::string& prefixe);

}  // namespace kestravon::platform
