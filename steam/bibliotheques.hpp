// Steam's library folders and the games their app manifests describe.
#pragma once

#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/jeu.hpp"
#include "steam/installation.hpp"
#include "steam/steam_data.hpp"

namespace kestravon {

// The library folders to scan, `steam_path` first, no two equal. Throws
// when the library-folder list cannot be read.
std::vector<std::string> lister_bibliotheques_steam(const std::string& steam_path);

// Appends one Steam record per usable app manifest of `steam`'s libraries to
// `jeux_bruts` and its executable to `chemins_traites`, with the statistics
// of `steam_data`. Stops before the next game once `arret` is requested.
void scanner_bibliotheques_steam(const InstallationSteam& steam, const SteamData& steam_data,
                                 CheminsTraites& chemins_traites, JeuxBruts& jeux_bruts, std::stop_token arret = {});

// The app id of the Steam record whose program `executable` is, as the scan
// of `steam` gives it: the manifest whose game the scan gave that program
// (not merely one naming its folder: another file there, added by hand,
// belongs to no game), with an app id of 32 bits. nullopt for any other
// file. Throws when the library-folder list cannot be read.
std::optional<std::string> app_id_du_programme(const InstallationSteam& steam, std::string_view executable);

}  // namespace kestravon
