// Where the program's page resources lie.
#pragma once

#include <string>
#include <string_view>

namespace kestravon {

// The resource base joined with `relatif`. The base is the installed
// resource folder when the program runs installed, else the absolute current
// working directory; it is determined afresh on every call.
std::string resource_path(std::string_view relatif);

}  // namespace kestravon
