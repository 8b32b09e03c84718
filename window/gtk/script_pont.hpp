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

// Runs in the page's world: window.kestravon.api, whose members (the names in
// `noms_js`, a JavaScript array) take positional arguments and return
// Promises of the JSON results.
inline std::string script_monde_page(std::string_view noms_js) {
  return R"JS((() => {
  let dernier = 0;
  const attente = new Map();
  window.addEventListener('message', (evenement) => {
    if (evenement.source !== window || typeof evenement.data !== 'string') return;
    let reponse;
    try { reponse = JSON.parse(evenement.data); } catch (e) { return; }
    if (!reponse || reponse.kestravon !== 'reponse' || !attente.has(reponse.id)) return;
    const { resoudre, rejeter } = attente.get(reponse.id);
    attente.delete(reponse.id);
    if ('erreur' in reponse) rejeter(new Error(reponse.erreur)); else resoudre(reponse.resultat);
  });
  const operation = (nom) => (...args) => new Promise((resoudre, rejeter) => {
    const id = ++dernier;
    attente.set(id, { resoudre, rejeter });
    window.postMessage(JSON.stringify({ kestravon: 'appel', id, operation: nom, arguments: args }), '*');
  });
  const api = {};
  for (const nom of )JS" +
         std::string(noms_js) + R"JS() api[nom] = operation(nom);
  Object.defineProperty(window, 'kestravon', { value: Object.freeze({ api: Object.freeze(api) }) });
})();)JS";
}

}  // namespace kestravon
