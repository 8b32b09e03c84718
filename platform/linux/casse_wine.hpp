// Letter case on the Linux layer: Windows and Wine find C:\JEUX\MON JEU\JEU.EXE
// when the file is C:\Jeux\Mon jeu\jeu.exe, so the Linux layer does too.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestravon::platform {

// `natif` (a Linux path made by chemin_linux within `prefixe`) with each
// component that is not there under its exact name replaced by the name
// that matches it ignoring letter case in its folder, as Wine looks it up;
// from the first component found under no name on, the rest is kept as
// given (a file to create keeps its name). The prefix's own folders and
// the drive are never looked up this way. nullopt when no component needed
// another name: `natif` is then the best there is.
std::optional<std::string> retrouver_casse(const std::string& natif, std::string_view prefixe);

}  // namespace kestravon::platform
