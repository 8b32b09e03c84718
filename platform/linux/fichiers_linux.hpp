// What the Linux file layer shares with the rest of platform/linux/.
#pragma once

#include <string>
#include <string_view>

#include "platform/platform.hpp"

namespace kestravon::platform {

// The kind of failure an errno value reports.
Cause cause_de_errno(int erreur);

// Throws Erreur "appel(chemin): <the system's text>", with the errno's cause.
[[noreturn]] void echouer(std::string_view appel, std::string_view chemin, int erreur);

// The file that the Windows path `chemin` really names, which may not exist
// yet: its Linux path found as Wine finds it (letter case), then links
// followed to their end, split into its folder and its name. Throws Erreur
// when the text names nothing.
struct FichierReel {
  std::string dossier;
  std::string nom;
  std::string chemin() const { return dossier == "/" ? "/" + nom : dossier + "/" + nom; }
};
FichierReel fichier_reel(std::string_view chemin);

}  // namespace kestravon::platform
