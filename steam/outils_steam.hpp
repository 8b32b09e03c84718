// Steam's own tools that it installs in a library beside the games, known
// without appinfo.vdf: compatibility tools and runtimes are never a game.
#pragma once

#include <string_view>

namespace kestravon {

// True for Proton (every version, its hotfix and anti-cheat runtimes), the
// Steam Linux Runtime (scout, soldier, sniper and later) and the Steamworks
// redistributables, by their app id (digits, empty when the manifest has
// none) or their install folder (any letter case).
bool est_outil_de_steam(std::string_view app_id, std::string_view dossier);

}  // namespace kestravon
