// The native Linux Steam client: installed from the distribution, as a
// Flatpak or as a Snap, all keep their folder under the user's home, and
// all take a game's address from the command line.
#include <glib.h>
#include <sys/stat.h>

#include <array>
#include <cstdlib>
#include <memory>

#include "platform/linux/recherche_path.hpp"
#include "platform/platform.hpp"
#include "texte/ascii.hpp"

namespace kestravon::platform {

namespace {

constexpr const char* kApplicationFlatpak = "com.valvesoftware.Steam";

// The native client's folders below the home folder, in the order they are
// tried: ~/.steam/root and ~/.steam/steam are the client's own links to the
// folder it runs from, and come first, as the client itself reads them.
struct DossierNatif {
  const char* chemin;
  const char* paquet;
};
constexpr const char* kDossierFlatpak = "/.var/app/com.valvesoftware.Steam/.local/share/Steam";
constexpr DossierNatif kDossiersNatifs[] = {
    {"/.steam/root", ""},
    {"/.steam/steam", ""},
    {"/.local/share/Steam", ""},
    {kDossierFlatpak, "Flatpak"},
    {"/snap/steam/common/.local/share/Steam", "Snap"},
};

bool tient_steamapps(const std::string& dossier) {
  struct stat etat {};
  return stat((dossier + "/steamapps").c_str(), &etat) == 0 && S_ISDIR(etat.st_mode);
}

std::optional<std::string> maison() {
  const char* chemin = std::getenv("HOME");
  if (!chemin || !*chemin) return std::nullopt;
  return chemin;
}

}  // namespace

std::optional<std::string> dossier_steam_natif() {
  const auto racine = maison();
  if (!racine) return std::nullopt;
  for (const DossierNatif& lieu : kDossiersNatifs) {
    const std::string dossier = *racine + lieu.chemin;
    if (!tient_steamapps(dossier)) continue;
    // Resolved, so that the same library named in libraryfolders.vdf is
    // recognised and scanned once.
    std::unique_ptr<char, decltype(&std::free)> reel(realpath(dossier.c_str(), nullptr), std::free);
    return reel ? std::string(reel.get()) : dossier;
  }
  return std::nullopt;
}

LieuxDeSteam lieux_de_steam() {
  LieuxDeSteam lieux{.prefixe_wine = {"$WINEPREFIX", "~/.wine"}, .registre_wine = "system.reg", .steam_natif = {}};
  for (const DossierNatif& lieu : kDossiersNatifs)
    lieux.steam_natif.push_back({std::string("~") + lieu.chemin, lieu.paquet});
  return lieux;
}

bool lancer_par_steam_natif(std::string_view app_id) {
  if (!est_nombre_ascii(app_id)) {
    // Whatever the caller found, only a number goes into the address.
    throw Erreur("identifiant Steam invalide : " + std::string(app_id));
  }
  const std::string adresse = "steam://rungameid/" + std::string(app_id);
  std::array<const char*, 5> arguments{};
  const auto steam = chercher_dans_le_path("steam");
  const auto flatpak = steam ? std::nullopt : chercher_dans_le_path("flatpak");
  const auto racine = maison();
  if (steam) {
    arguments = {steam->c_str(), adresse.c_str(), nullptr};
  } else if (flatpak && racine && tient_steamapps(*racine + kDossierFlatpak)) {
    arguments = {flatpak->c_str(), "run", kApplicationFlatpak, adresse.c_str(), nullptr};
  } else {
    return false;
  }
  GError* erreur = nullptr;
  // Without G_SPAWN_DO_NOT_REAP_CHILD, GLib starts the client through an
  // intermediate child it reaps at once: nothing is left to wait for. The
  // client's output never mixes with the launcher's own.
  if (!g_spawn_async(nullptr, const_cast<char**>(arguments.data()), nullptr, G_SPAWN_STDOUT_TO_DEV_NULL, nullptr,
                     nullptr, nullptr, &erreur)) {
    std::string message = erreur ? erreur->message : "g_spawn_async(" + std::string(arguments[0]) + ")";
    g_clear_error(&erreur);
    throw Erreur(message);
  }
  return true;
}

}  // namespace kestravon::platform
