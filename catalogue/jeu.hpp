// The game record: an ordered JSON map, so that members the program does not
// know pass through untouched and in their order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

namespace kestravon {

using Jeu = nlohmann::ordered_json;

// What one catalogue scan builds, stage after stage: the records in append
// order, and the normalised executables already taken.
using JeuxBruts = std::vector<Jeu>;
using CheminsTraites = std::unordered_set<std::string>;

inline constexpr std::string_view kPlateformeSteam = "Steam";
inline constexpr std::string_view kPlateformePersonnalise = "Personnalisé";
inline constexpr std::string_view kAucunTempsDeJeu = "0h";

// A record with exactly the six members, in their fixed order.
Jeu creer_jeu(std::string nom, std::string_view plateforme, std::string executable, std::string banniere,
              std::string temps_de_jeu, std::uint64_t dernier_lancement);

}  // namespace kestravon
