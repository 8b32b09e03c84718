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

// True for an address on the host `hote` (any letter case), whatever its
// scheme, port and path.
bool sur_l_hote(std::string_view uri, std::string_view hote);

// What the window does with an address the view is about to show.
enum class Navigation {
  montrer,     // one of the launcher's pages: it shows
  navigateur,  // a web page the player followed: the desktop's browser opens it
  refuser,     // anything else, a new window included: nothing opens
};

// `page_du_lanceur`: the backend found `uri` to be one of the launcher's
// pages, where it may show it; `par_le_joueur`: the player followed it (a
// click, a key), not the page's script. A web address on the launcher's own
// host (`hote_du_lanceur`, empty when it has none) is never a site to open.
Navigation decider_navigation(std::string_view uri, bool page_du_lanceur, bool par_le_joueur,
                              std::string_view hote_du_lanceur);

}  // namespace kestravon
