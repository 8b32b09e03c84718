// The choice of a Steam game's executable in its install folder.
#pragma once

#include <optional>
#include <string>

#include "catalogue/jeu.hpp"

namespace kestravon {

// The normalised path of the first acceptable executable under `common`,
// also added to `chemins_traites`; nullopt when there is none. Candidates
// are regular files named "*.exe" (any case, not hidden), in Windows'
// listing order, depth first; installers, uninstallers, launchers (by the
// whole path) and the helpers games ship beside them (crash reporters,
// runtime installers, by the file name) are never chosen.
std::optional<std::string> choisir_executable(const std::string& common, CheminsTraites& chemins_traites);

}  // namespace kestravon
