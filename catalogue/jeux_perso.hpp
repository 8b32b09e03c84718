// The custom game list, jeux_perso.json in the working folder: games the user
// added by hand.
#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

#include "catalogue/etat_scan.hpp"

namespace kestravon {

inline constexpr std::string_view kConfigPath = "jeux_perso.json";

// The custom stage of the scan: appends the stored games whose executable
// exists and is not taken yet.
void charger_jeux_perso(CheminsTraites& chemins_traites, JeuxBruts& jeux_bruts);

}  // namespace kestravon
