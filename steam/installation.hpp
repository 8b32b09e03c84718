// Steam's install folder: as the registry holds it, else a Steam client
// of the system's own (Linux's native client).
#pragma once

#include <optional>
#include <string>

namespace kestravon {

// Where Steam's installer records its folder, in the registry's 32-bit view.
inline constexpr const char* kCleRegistreSteam = R"(SOFTWARE\WOW6432Node\Valve\Steam)";
inline constexpr const char* kValeurRegistreSteam = "InstallPath";

struct InstallationSteam {
  std::string chemin;  // steam_path
  // A native Linux client's: its libraries hold Linux games beside the
  // Windows ones that Proton runs.
  bool native = false;
};

// InstallPath of HKLM\SOFTWARE\WOW6432Node\Valve\Steam, used as stored;
// when the registry has no Steam, the system's own client
// (platform::dossier_steam_natif). nullopt when Steam is in neither place;
// throws platform::Erreur when the registry cannot be read.
std::optional<InstallationSteam> lire_chemin_steam();

}  // namespace kestravon
