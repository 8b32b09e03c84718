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
// runtime installers, by the file name) are never chosen. In a library of a
// native Linux Steam (`bibliotheque_native`), a folder with no such ".exe"
// has its Linux program chosen by the same walk and rejections
// (platform::est_programme_natif), shared libraries ("*.so*") and anything
// under a runtime's or library's folder ("lib", "lib64", "*runtime*",
// "jre*") aside.
std::optional<std::string> choisir_executable(const std::string& common, CheminsTraites& chemins_traites,
                                              bool bibliotheque_native);

}  // namespace kestravon
