// On Windows the registry is Steam's one record (lire_registre_hklm), and
// a game starts by the shell's open action on its program.
#include "platform/platform.hpp"

namespace kestravon::platform {

std::optional<std::string> dossier_steam_natif() { return std::nullopt; }

LieuxDeSteam lieux_de_steam() { return {}; }

bool lancer_par_steam_natif(std::string_view) { return false; }

}  // namespace kestravon::platform
