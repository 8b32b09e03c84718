#include "catalogue/jeux_perso.hpp"

namespace kestravon {

// Reading the custom list comes with the custom-games change; until then it adds no game.
void charger_jeux_perso(CheminsTraites&, JeuxBruts&) {}

}  // namespace kestravon
