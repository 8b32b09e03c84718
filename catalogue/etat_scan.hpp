// The state one catalogue scan shares between its stages; created empty for
// each scan and dropped at its end.
#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "catalogue/jeu.hpp"
#include "catalogue/steam_data.hpp"

namespace kestravon {

using JeuxBruts = std::vector<Jeu>;                      // the result, in append order
using CheminsTraites = std::unordered_set<std::string>;  // normalised executables already taken

}  // namespace kestravon
