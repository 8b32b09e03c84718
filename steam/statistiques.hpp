// Steam's per-user play statistics (localconfig.vdf of every user).
#pragma once

#include <cstdint>
#include <string>

#include "steam/steam_data.hpp"

namespace kestravon {

// Fills `steam_data` from every user's localconfig.vdf: in the tree Steam
// writes, a game's minutes summed over the accounts and its latest last
// play; in a file without that tree, every digit-named block, a later one
// replacing an earlier. Throws when the users cannot be listed or a file
// cannot be read; what was read before stays in `steam_data`.
void lire_stats_steam(const std::string& steam_path, SteamData& steam_data);

// The "temps_de_jeu" text of a number of minutes: "0h" or hours with one decimal and "h".
std::string formater_temps_de_jeu(std::uint64_t minutes);

}  // namespace kestravon
