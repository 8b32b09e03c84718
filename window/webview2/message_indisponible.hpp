// What the window says, in French, when it cannot show the page.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace kestravon {

inline constexpr std::string_view kPageWebView2 = "https://developer.microsoft.com/microsoft-edge/webview2/";

// `WebView2Loader.dll` could not be loaded from the program's folder.
std::string message_chargeur_absent(DWORD erreur);

// WebView2 refused to start: `resultat` is its HRESULT; `version` is the
// installed runtime's, when there is one.
std::string message_webview2_indisponible(HRESULT resultat, const std::optional<std::string>& version);

// The engine's browser process kept ending, and starting it again did not help.
std::string message_moteur_arrete();

// The page's folder `dossier` (UTF-8) is too deep for the engine to serve
// it: `limite` characters at most.
std::string message_dossier_trop_long(const std::string& dossier, std::size_t limite);

}  // namespace kestravon
