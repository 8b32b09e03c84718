// Banner image addresses handed to the page; the program never fetches them.
#pragma once

#include <string>
#include <string_view>

namespace kestravon {

// A placeholder picture drawn from the name by the avatar service; spaces
// become "+" and no other character is escaped.
std::string url_banniere_avatar(std::string_view nom);

// The game's 600x900 library picture on the Steam store's image server.
std::string url_banniere_steam(std::string_view app_id);

}  // namespace kestravon
