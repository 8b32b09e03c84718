// What the Linux file layer shares with the rest of platform/linux/.
#pragma once

#include <string>
#include <string_view>

namespace kestravon::platform {

// Where a chain of links from the Linux path `natif` ends: the file to
// replace, which may not exist yet; `natif` itself when it is no link.
// Failures name `chemin`, the Windows path text it came from.
std::string au_bout_des_liens(std::string natif, std::string_view chemin);

}  // namespace kestravon::platform
