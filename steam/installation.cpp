#include "steam/installation.hpp"

#include "platform/platform.hpp"

namespace kestravon {

std::optional<std::string> lire_chemin_steam() {
  return platform::lire_registre_hklm("SOFTWARE\\WOW6432Node\\Valve\\Steam", "InstallPath");
}

}  // namespace kestravon
