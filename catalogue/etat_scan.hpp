// The state one catalogue scan shares between its stages; created empty for
// each scan and dropped at its end.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "catalogue/jeu.hpp"

namespace kestravon {

struct StatsJeu {
  std::string temps_de_jeu;
  std::uint64_t dernier_lancement = 0;
};

using JeuxBruts = std::vector<Jeu>;                           // the result, in append order
using CheminsTraites = std::unordered_set<std::string>;       // normalised executables already taken
using SteamData = std::unordered_map<std::string, StatsJeu>;  // app id -> play statistics

}  // namespace kestravon
