// The catalogue scan: Steam games first, then the custom games, each
// executable once; failures end only the stage that holds them.
#pragma once

#include "catalogue/jeu.hpp"

namespace kestravon {

// Every game of this PC, read afresh. Never throws.
JeuxBruts scanner_catalogue();

}  // namespace kestravon
