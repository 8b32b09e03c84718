// Which addresses the launcher's window may show and which may call the program.
#pragma once

#include <string_view>

namespace kestravon {

// True when `uri` names a file inside the resource folder whose address
// (ending in "/") is `dossier_uri`. Queries and fragments are allowed; any
// "." or ".." segment, or an escaped one, is refused.
bool est_dans_les_ressources(std::string_view uri, std::string_view dossier_uri);

// True for http and https addresses, which go to the desktop's browser.
bool est_adresse_web(std::string_view uri);

}  // namespace kestravon
