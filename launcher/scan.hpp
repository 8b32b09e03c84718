// The catalogue scan: Steam games first, then the custom games, each
// executable once; failures end only the stage that holds them.
#pragma once

#include <stop_token>

#include "catalogue/jeu.hpp"

namespace kestravon {

// Every game of this PC, read afresh. Never throws. Once `arret` is
// requested it stops at the next game, with what it gathered.
JeuxBruts scanner_catalogue(std::stop_token arret = {});

}  // namespace kestravon
