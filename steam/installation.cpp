/*
 * Tries two sources in order to find Steam: the first hit decides `native`, and a registry error
 * propagates before the native client is tried.
 */
#include "steam/installation.hpp"

#include "platform/platform.hpp"

namespace kestravon {

std::optional<InstallationSteam> lire_chemin_steam() {
  if (auto chemin = platform::lire_registre_hklm(kCleRegistreSteam, kValeurRegistreSteam)) {
    return InstallationSteam{.chemin = std::move(*chemin)};
  }
  if (auto chemin = platform::dossier_steam_natif()) {
    return InstallationSteam{.chemin = std::move(*chemin), .native = true};
  }
  return std::nullopt;
}

}  // namespace kestravon
