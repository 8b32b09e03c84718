// Playing from the couch with a controller, in the Gamepad API's standard
// layout: each button pressed runs its command in the command table (A
// plays or presses what has the focus, B goes back, ...); the D-pad and the
// left stick move as the arrows do, and repeat while held. Nothing runs
// while no controller is connected: the controllers are read once a frame
// only while one is.

import { aideDeLaManette, executerBouton } from './commandes.js';
import { annoncer } from './dom.js';
import { CLES, ecrireJson, lireJson } from './stockage.js';

// The buttons the table names, by their index in the standard layout.
export const BOUTONS = new Map([
  [0, 'A'], [1, 'B'], [2, 'X'], [3, 'Y'], [4, 'LB'], [5, 'RB'], [8, 'VUE'], [9, 'START'],
  [12, 'HAUT'], [13, 'BAS'], [14, 'GAUCHE'], [15, 'DROITE'],
]);
const QUI_REPETENT = new Set(['HAUT', 'BAS', 'GAUCHE', 'DROITE']);
const INCLINAISON = 0.5;  // past it, the stick is a direction; under it, at rest
const PREMIERE_REPETITION = 400;  // ms a direction is held before it repeats
const REPETITION = 110;

// What the controllers hold down now, by the table's names: the buttons of
// all of them, and the left stick as the D-pad.
function appuyes(manettes) {
  const tenus = new Set();
  for (const m of manettes) {
    m.buttons.forEach((b, i) => { if (b.pressed && BOUTONS.has(i)) tenus.add(BOUTONS.get(i)); });
    const [x = 0, y = 0] = m.axes;
    if (x < -INCLINAISON) tenus.add('GAUCHE');
    if (x > INCLINAISON) tenus.add('DROITE');
    if (y < -INCLINAISON) tenus.add('HAUT');
    if (y > INCLINAISON) tenus.add('BAS');
  }
  return tenus;
}

const tenus = new Map();  // button → when it repeats next
let lecture = 0;  // the frame that reads the controllers next, while one is connected

function lire() {
  const manettes = [...(navigator.getGamepads?.() ?? [])].filter((m) => m && m.connected);
  if (manettes.length === 0) {
    lecture = 0;
    tenus.clear();
    return;
  }
  const maintenant = performance.now();
  const maintenus = appuyes(manettes);
  for (const b of tenus.keys()) if (!maintenus.has(b)) tenus.delete(b);
  for (const b of maintenus) {
    if (!tenus.has(b)) {
      tenus.set(b, maintenant + PREMIERE_REPETITION);
      executerBouton(b);
    } else if (QUI_REPETENT.has(b) && maintenant >= tenus.get(b)) {
      tenus.set(b, maintenant + REPETITION);
      executerBouton(b);
    }
  }
  lecture = requestAnimationFrame(lire);
}

function brancher() {
  if (lecture) return;
  // What was held when the controller came counts as held, not pressed.
  const manettes = [...(navigator.getGamepads?.() ?? [])].filter((m) => m && m.connected);
  for (const b of appuyes(manettes)) tenus.set(b, Infinity);
  if (!lireJson(localStorage, CLES.manette, false)) {
    ecrireJson(localStorage, CLES.manette, true);
    annoncer(aideDeLaManette(), false, 8000);
  }
  lecture = requestAnimationFrame(lire);
}

export function initManette() {
  window.addEventListener('gamepadconnected', brancher);
  // A controller already known to the engine (one used on the page before).
  if ([...(navigator.getGamepads?.() ?? [])].some((m) => m && m.connected)) brancher();
}
