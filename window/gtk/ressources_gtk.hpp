// The resource folder as an origin of its own: the window serves its files
// under kestravon://lanceur/, as the Windows window serves them under its
// own host, so that the page's policy and the bridge's check compare origins
// on both systems alike.
#pragma once

#include <webkit2/webkit2.h>

#include <string_view>

#include "window/gtk/fenetre_gtk.hpp"

namespace kestravon {

inline constexpr std::string_view kSchemaLanceur = "kestravon";
// The resource folder's address, ending in "/".
inline constexpr std::string_view kDossierUriLanceur = "kestravon://lanceur/";
// Where the PC's covers are served (CouverturesDuPc): the same origin.
inline constexpr std::string_view kCouverturesUriLanceur = "kestravon://lanceur/couvertures/steam/";

// Serves the files of `impl`'s resource folder to the views of `contexte`,
// only those inside it (est_page_du_lanceur), and under
// kCouverturesUriLanceur the covers of Steam games on this PC; any other
// address is an error, and a file that is not there gets the engine's own
// page for it.
// Call before the first load; `impl` must outlive the context's views.
void servir_les_ressources(WebKitWebContext* contexte, Fenetre::Impl& impl);

}  // namespace kestravon
