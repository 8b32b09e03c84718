// The names Windows cannot hold, for the Linux layer that stands in for it
// (how Windows orders and compares names: texte/noms_windows.hpp).
#pragma once

#include <string_view>

namespace kestravon::platform {

// False for a name Windows cannot hold: empty, "." or "..", not UTF-8, a
// control character or one of < > : " | ? * \, or a trailing dot or space.
bool nom_possible_sous_windows(std::string_view nom);

}  // namespace kestravon::platform
