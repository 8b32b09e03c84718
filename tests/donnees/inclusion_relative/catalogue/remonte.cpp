// An include that climbs out of its folder: refused by tests/inclusions_relatives.sh.
#include "../steam/installation.hpp"
