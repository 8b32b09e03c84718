// The choice of a Steam game's executable in its install folder.
#pragma once

#include <optional>
#include <string>
#include <vector>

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
// A 32-bit program found first gives way to its 64-bit twin in the same
// install folder (the same names but for a 32/64 mark: "x64\Jeu.exe",
// "Jeu_x64.exe", "Win64\Jeu-Win64.exe"), as 64-bit Windows starts it.
std::optional<std::string> choisir_executable(const std::string& common, CheminsTraites& chemins_traites,
                                              bool bibliotheque_native);

// The first of `programmes`, the executables Steam's own launch entries name
// relative to `common` ("\" or "/" between names, any letter case), that is
// a regular file there and that the walk's rejections let through (the
// words of the whole path, the helpers); also added to `chemins_traites`.
// nullopt when there is none.
std::optional<std::string> choisir_programme_de_steam(const std::string& common,
                                                      const std::vector<std::string>& programmes,
                                                      CheminsTraites& chemins_traites);

}  // namespace kestravon
