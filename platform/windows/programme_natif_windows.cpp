// Windows programs are known by their ".exe": nothing else is one here.
#include "platform/platform.hpp"

namespace kestravon::platform {

bool est_programme_natif(std::string_view) { return false; }

}  // namespace kestravon::platform
