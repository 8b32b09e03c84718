#include "steam/bibliotheques.hpp"

namespace kestravon {

// The Steam library reader comes with its own change; until then Steam adds no game.

std::vector<std::string> lister_bibliotheques_steam(const std::string& steam_path) { return {steam_path}; }

void scanner_bibliotheques_steam(const std::string&, const SteamData&, CheminsTraites&, JeuxBruts&) {}

}  // namespace kestravon
