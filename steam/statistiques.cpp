#include "steam/statistiques.hpp"

#include "catalogue/jeu.hpp"

namespace kestravon {

// The statistics reader comes with the Steam library reader's change.

void lire_stats_steam(const std::string&, SteamData&) {}

std::string formater_temps_de_jeu(std::uint64_t) { return std::string(kAucunTempsDeJeu); }

}  // namespace kestravon
