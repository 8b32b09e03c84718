// The choice of a Steam game's executable in its install folder.
#pragma once

#include <optional>
#include <string>

#include "catalogue/jeu.hpp"

namespace kestravon {

// The normalised path of the first acceptable executable under `common`,
// also added to `chemins_traites`; nullopt when there is none.
std::optional<std::string> choisir_executable(const std::string& common, CheminsTraites& chemins_traites);

}  // namespace kestravon
