// The scripts that carry the page's calls to the program. The page's world
// gets window.kestravon.api; the message handler lives in an isolated world
// that only the top frame's relay can reach.
#pragma once

#include <string>
#include <string_view>

namespace kestravon {

inline constexpr std::string_view kNomPont = "kestravon";  // handler and isolated world

// Runs in the isolated world: forwards the top window's own calls to the
// handler and posts the replies back (results as JSON text).
inline constexpr std::string_view kScriptMondeIsole = R"JS((() => {
  const pont = window.webkit.messageHandlers.kestravon;
  window.addEventListener('message', (evenement) => {
    if (evenement.source !== window || typeof evenement.data !== 'string') return;
    let appel;
    try { appel = JSON.parse(evenement.data); } catch (e) { return; }
    if (!appel || appel.kestravon !== 'appel') return;
    const id = JSON.stringify(appel.id);
    const repondre = (texte) => window.postMessage(texte, '*');
    pont.postMessage(evenement.data).then(
      (resultat) => repondre('{"kestravon":"reponse","id":' + id + ',"resultat":' + resultat + '}'),
      (erreur) => repondre(JSON.stringify({kestravon: 'reponse', id: appel.id, erreur: String(erreur && erreur.message || erreur)})));
  });
})();)JS";

// The page's world's transport for window.kestravon.api (window/script_api.hpp):
// calls and replies travel as window messages, relayed by the isolated world.
inline constexpr std::string_view kTransportMondePage = R"JS(
  const envoyer = (texte) => window.postMessage(texte, '*');
  const ecouter = (recevoir) => window.addEventListener('message', (evenement) => {
    if (evenement.source !== window || typeof evenement.data !== 'string') return;
    let reponse;
    try { reponse = JSON.parse(evenement.data); } catch (e) { return; }
    recevoir(reponse);
  });)JS";

}  // namespace kestravon
