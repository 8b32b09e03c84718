// Which addresses the launcher's window may show and which may call the program.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestravon {

// What the launcher's pages may load: their own files, and images from the
// web (game banners) or drawn in the page. Every page carries it in a
// <meta>; where the window serves the files itself, it sends it too.
inline constexpr std::string_view kPolitiqueDeContenu =
    "default-src 'self'; script-src 'self'; img-src 'self' https: data:; style-src 'self'";

// The path, relative to the resource folder whose address (ending in "/")
// is `dossier_uri`, of the file that `uri` names, decoded as the engine
// decodes it (percent escapes, once); nullopt when `uri` does not name a
// file inside that folder. Queries and fragments are allowed. Decided on
// the decoded path: a "." or ".." segment in any spelling ("%2e%2E",
// "..%2F", "..;"), a segment Windows would trim to another name (ending in
// a dot or a space), an empty segment, a backslash, a NUL or a broken
// escape are refused.
std::optional<std::string> chemin_dans_les_ressources(std::string_view uri, std::string_view dossier_uri);

// True when chemin_dans_les_ressources names a file.
bool est_dans_les_ressources(std::string_view uri, std::string_view dossier_uri);

// True for http and https addresses, which go to the desktop's browser.
bool est_adresse_web(std::string_view uri);

}  // namespace kestravon
