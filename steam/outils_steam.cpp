#include "steam/outils_steam.hpp"

#include "texte/ascii.hpp"

namespace kestravon {

namespace {

constexpr std::string_view kAppIds[] = {
    "228980",   // Steamworks Common Redistributables
    "1070560",  // Steam Linux Runtime (scout)
    "1391110",  // Steam Linux Runtime - Soldier
    "1628350",  // Steam Linux Runtime - Sniper
    "1493710",  // Proton Experimental
    "2180100",  // Proton Hotfix
    "1826330",  // Proton EasyAntiCheat Runtime
    "1161040",  // Proton BattlEye Runtime
    "858280",   // Proton 3.7 (Beta)
    "930400",   // Proton 3.7
    "961940",   // Proton 3.16
    "996510",   // Proton 3.16 (Beta)
    "1054830",  // Proton 4.2
    "1113280",  // Proton 4.11
    "1245040",  // Proton 5.0
    "1420170",  // Proton 5.13
    "1580130",  // Proton 6.3
    "1887720",  // Proton 7.0
    "2348590",  // Proton 8.0
    "2805730",  // Proton 9.0
};

// Install folders named exactly so.
constexpr std::string_view kDossiers[] = {
    "Steamworks Shared",
    "SteamLinuxRuntime",
    "Proton - Experimental",
    "Proton Hotfix",
    "Proton EasyAntiCheat Runtime",
    "Proton BattlEye Runtime",
};

}  // namespace

bool est_outil_de_steam(std::string_view app_id, std::string_view dossier) {
  for (const std::string_view id : kAppIds) {
    if (app_id == id) return true;
  }
  for (const std::string_view nom : kDossiers) {
    if (egal_sans_casse_ascii(dossier, nom)) return true;
  }
  // "SteamLinuxRuntime_soldier", "_sniper", ...; "Proton 7.0", "Proton 9.0 (Beta)", ...
  if (commence_sans_casse_ascii(dossier, "SteamLinuxRuntime_")) return true;
  constexpr std::string_view kProton = "Proton ";
  return commence_sans_casse_ascii(dossier, kProton) && dossier.size() > kProton.size() &&
         dossier[kProton.size()] >= '0' && dossier[kProton.size()] <= '9';
}

}  // namespace kestravon
