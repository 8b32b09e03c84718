// Batch files start through cmd, on Windows and under Wine alike, and cmd
// reads their path as a command line: "C:\Jeux\p%OS%.bat" would run
// pWindows_NT.bat. Such a path is refused rather than run as another file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestravon {

// The French text that refuses to start `chemin`, a .bat or .cmd file (any
// letter case) whose path holds a character cmd interprets (% ^ & | < > " !);
// nullopt for any other path.
std::optional<std::string> refus_de_cmd(std::string_view chemin);

}  // namespace kestravon
