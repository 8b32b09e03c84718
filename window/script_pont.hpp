// The scripts that carry the page's calls to the program. The page's world
// gets window.kestravon.api; the message handler lives in an isolated world
// that only the top frame's relay can reach.
#pragma once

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

// Runs in the page's world: window.kestravon.api, whose members take
// positional arguments and return Promises of the JSON results.
inline constexpr std::string_view kScriptMondePage = R"JS((() => {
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
  const api = Object.freeze({
    lancer_jeu: operation('lancer_jeu'),
    ajouter_jeu_manuel: operation('ajouter_jeu_manuel'),
    scanner_jeux_pc: operation('scanner_jeux_pc'),
  });
  Object.defineProperty(window, 'kestravon', { value: Object.freeze({ api }) });
})();)JS";

}  // namespace kestravon
