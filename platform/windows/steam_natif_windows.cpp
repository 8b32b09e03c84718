// On Windows the registry is Steam's one record (lire_registre_hklm).
#include "platform/platform.hpp"

namespace kestravon::platform {

std::optional<std::string> dossier_steam_natif() { return std::nullopt; }

}  // namespace kestravon::platform
