// The native Linux Steam client: installed from the distribution, as a
// Flatpak or as a Snap, all keep their folder under the user's home.
#include <sys/stat.h>

#include <cstdlib>
#include <memory>

#include "platform/platform.hpp"

namespace kestravon::platform {

std::optional<std::string> dossier_steam_natif() {
  const char* maison = std::getenv("HOME");
  if (!maison || !*maison) return std::nullopt;
  // ~/.steam/root and ~/.steam/steam are the client's own links to the
  // folder it runs from, and come first, as the client itself reads them.
  for (const char* lieu :
       {"/.steam/root", "/.steam/steam", "/.local/share/Steam", "/.var/app/com.valvesoftware.Steam/.local/share/Steam",
        "/snap/steam/common/.local/share/Steam"}) {
    const std::string dossier = std::string(maison) + lieu;
    struct stat etat {};
    if (stat((dossier + "/steamapps").c_str(), &etat) != 0 || !S_ISDIR(etat.st_mode)) continue;
    // Resolved, so that the same library named in libraryfolders.vdf is
    // recognised and scanned once.
    std::unique_ptr<char, decltype(&std::free)> reel(realpath(dossier.c_str(), nullptr), std::free);
    return reel ? std::string(reel.get()) : dossier;
  }
  return std::nullopt;
}

}  // namespace kestravon::platform
