// How the WebView2 window and its page speak, in portable terms: the hosts
// the page and the PC's covers are served under, and window.kestravon.api's
// transport over the engine's own channel. The Windows window uses them, and
// so does the test host that stands in for it in Chromium on Linux.
#pragma once

#include <string_view>

namespace kestravon {

// The host name the resource folder is served under: a reserved domain, so
// that it can never be a real site's.
inline constexpr std::string_view kHoteRessources = "kestravon.example";
// The host name the PC's covers are served under (CouverturesDuPc): another
// reserved one, mapped to no folder, so that the engine hands each of its
// requests to the launcher.
inline constexpr std::string_view kHoteCouvertures = "couvertures.kestravon.example";

// window.kestravon.api over WebView2's own channel (script_api.hpp), in the
// top document only (a frame's messages would not come to the view's
// handler anyway).
inline constexpr std::string_view kTransportWebView2 = R"JS(
  if (window !== window.top || !window.chrome || !window.chrome.webview) return;
  const webview = window.chrome.webview;
  const envoyer = (texte) => webview.postMessage(texte);
  const ecouter = (recevoir) => webview.addEventListener('message', (evenement) => recevoir(evenement.data));)JS";

}  // namespace kestravon
