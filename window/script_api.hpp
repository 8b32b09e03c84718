// The page's window.kestravon.api, the same for every backend: members named
// after the operations, taking positional arguments and returning Promises of
// the JSON results. Only the transport differs from one backend to the other.
#pragma once

#include <string>
#include <string_view>

namespace kestravon {

// The call for the last catalogue the window keeps (window.kestravon.dernierScan()):
// no operation of the launcher's, answered by the bridge at once.
inline constexpr std::string_view kOperationDernierScan = "dernier_scan";

// The call that asks whether the window's data folder still takes a write
// (window.kestravon.placePourLesDonnees(), true or false): the engine writes
// the page's storage to disk later, and on a full disk loses it without a word.
inline constexpr std::string_view kOperationPlacePourLesDonnees = "place_pour_les_donnees";

// `noms_js` is the operations' names as a JavaScript array. `couvertures`
// is where the window serves the PC's covers (window.kestravon.couvertures:
// the address of a Steam game's cover is it followed by the app id).
// `systeme_json` is systeme_de_la_page's (window.kestravon.systeme).
// window.kestravon.dernierScan() gives the last catalogue the window keeps
// (null when none is); window.kestravon.placePourLesDonnees() whether its
// data folder still takes a write.
// `transport_js`
// defines `envoyer(texte)`, which sends one call as JSON text, and
// `ecouter(recevoir)`, which passes every reply (as an object) to `recevoir`;
// it may `return` to leave the page without the API.
// A call is {kestravon: 'appel', id, operation, arguments}; a reply is
// {kestravon: 'reponse', id, resultat} or {kestravon: 'reponse', id, erreur}.
inline std::string script_api(std::string_view noms_js, std::string_view couvertures, std::string_view systeme_json,
                              std::string_view transport_js) {
  return "(() => {\n" + std::string(transport_js) + R"JS(
  let dernier = 0;
  const attente = new Map();
  ecouter((reponse) => {
    if (!reponse || reponse.kestravon !== 'reponse' || !attente.has(reponse.id)) return;
    const { resoudre, rejeter } = attente.get(reponse.id);
    attente.delete(reponse.id);
    if ('erreur' in reponse) rejeter(new Error(reponse.erreur)); else resoudre(reponse.resultat);
  });
  const operation = (nom) => (...args) => new Promise((resoudre, rejeter) => {
    const id = ++dernier;
    const texte = JSON.stringify({ kestravon: 'appel', id, operation: nom, arguments: args });
    attente.set(id, { resoudre, rejeter, nom, texte });
    envoyer(texte);
  });
  // Back from the engine's page cache: the program dropped the calls this
  // page had not seen answered when it was left. A scan is asked for again;
  // any other call is settled, so that nothing waits for it for ever (a
  // launch is never made twice).
  window.addEventListener('pageshow', (evenement) => {
    if (!evenement.persisted) return;
    for (const [id, appel] of attente) {
      if (appel.nom === 'scanner_jeux_pc') {
        envoyer(appel.texte);
      } else {
        attente.delete(id);
        appel.rejeter(new Error('appel abandonné : la page avait été quittée'));
      }
    }
  });
  const api = {};
  for (const nom of )JS" +
         std::string(noms_js) + R"JS() api[nom] = operation(nom);
  Object.defineProperty(window, 'kestravon', { value: Object.freeze({ api: Object.freeze(api), couvertures: ')JS" +
         std::string(couvertures) + R"JS(', systeme: )JS" + std::string(systeme_json) +
         R"JS(, dernierScan: operation(')JS" + std::string(kOperationDernierScan) +
         R"JS('), placePourLesDonnees: operation(')JS" + std::string(kOperationPlacePourLesDonnees) + R"JS(') }) });
})();)JS";
}

}  // namespace kestravon
