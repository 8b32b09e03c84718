// Playing from the couch with a controller, in the Gamepad API's standard
// layout: the D-pad and the left stick move as the arrows do (held, they
// repeat), A plays or presses what has the focus, B goes back, X opens the
// game's page, Y makes it a favourite or not, Start its menu, LB and RB go to
// the previous and next page, View the couch view. Nothing runs while no
// controller is connected: the controllers are read once a frame only while
// one is.

import { basculerVueCanape, quitterVueCanape, vueCanape } from './canape.js';
import { annoncer } from './dom.js';
import { jeuDeLaCarte } from './cartes.js';
import { carteEnFocus, viserLesJeux } from './deplacements.js';
import { basculerFavoriDe } from './menu_de_jeu.js';
import { CLES, ecrireJson, lireJson } from './stockage.js';
import { fr } from './typographie.js';

const BOUTON = { A: 0, B: 1, X: 2, Y: 3, LB: 4, RB: 5, VUE: 8, START: 9, HAUT: 12, BAS: 13, GAUCHE: 14, DROITE: 15 };
const FLECHES = new Map([
  [BOUTON.HAUT, 'ArrowUp'], [BOUTON.BAS, 'ArrowDown'], [BOUTON.GAUCHE, 'ArrowLeft'], [BOUTON.DROITE, 'ArrowRight'],
]);
const INCLINAISON = 0.5;  // past it, the stick is a direction; under it, at rest
const PREMIERE_REPETITION = 400;  // ms a direction is held before it repeats
const REPETITION = 110;
const PAGES = ['index', 'favorites', 'history'];

// What the controllers hold down now: the buttons of all of them, and the
// left stick as the D-pad.
function appuyes(manettes) {
  const tenus = new Set();
  for (const m of manettes) {
    m.buttons.forEach((b, i) => { if (b.pressed) tenus.add(i); });
    const [x = 0, y = 0] = m.axes;
    if (x < -INCLINAISON) tenus.add(BOUTON.GAUCHE);
    if (x > INCLINAISON) tenus.add(BOUTON.DROITE);
    if (y < -INCLINAISON) tenus.add(BOUTON.HAUT);
    if (y > INCLINAISON) tenus.add(BOUTON.BAS);
  }
  return tenus;
}

// A key for the page's own keyboard handling (arrows, Enter, Escape, the
// menu key), as if pressed where the focus is.
function touche(key) {
  const cible = document.activeElement ?? document.body;
  cible.dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true }));
}

const menuOuvert = () => document.querySelector('.menu[role="menu"]');
const bouton = (action) => document.querySelector(`[data-action="${action}"]:not([disabled])`);

function changerDePage(sens) {
  const ici = PAGES.indexOf(document.body.dataset.page);
  const suivante = PAGES[(Math.max(0, ici) + sens + PAGES.length) % PAGES.length];
  location.href = `${suivante}.html`;
}

// Away from the cards (a game's page, the history, the settings, a dialog):
// the D-pad goes from one of the controls to the next, in their order, from
// the main button.
function deplacerParmiLesCommandes(fleche) {
  const cadre = document.querySelector('dialog[open]') ?? document.querySelector('main');
  const commandes = [...cadre.querySelectorAll(':is(button, a[href], input, select):not([disabled])')]
    .filter((e) => e.offsetParent !== null);
  const i = commandes.indexOf(document.activeElement);
  const pas = fleche === 'ArrowUp' || fleche === 'ArrowLeft' ? -1 : 1;
  const cible = i < 0 ? cadre.querySelector('.principal') ?? commandes[0]
    : commandes[Math.max(0, Math.min(commandes.length - 1, i + pas))];
  cible?.focus();
}

function agir(b) {
  const fleche = FLECHES.get(b);
  const carte = carteEnFocus();
  if (fleche) {
    if (carte || menuOuvert()) touche(fleche);
    else if (document.querySelector('dialog[open]') || !viserLesJeux()) deplacerParmiLesCommandes(fleche);
    return;
  }
  const dialogueOuvert = document.querySelector('dialog[open]');
  switch (b) {
    case BOUTON.A:
      if (carte && document.activeElement.matches('.selection')) touche('Enter');
      else if (document.activeElement && document.activeElement !== document.body) document.activeElement.click();
      else if (!viserLesJeux()) bouton('jouer')?.click();
      break;
    case BOUTON.B:
      if (menuOuvert()) touche('Escape');
      else if (dialogueOuvert) dialogueOuvert.close();
      else if (vueCanape()) quitterVueCanape();
      else history.back();
      break;
    case BOUTON.X:
      if (carte) touche('i');
      break;
    case BOUTON.Y:
      if (carte) basculerFavoriDe(jeuDeLaCarte(carte));
      else bouton('favori')?.click();
      break;
    case BOUTON.START:
      if (carte) touche('ContextMenu');
      break;
    case BOUTON.LB:
    case BOUTON.RB:
      changerDePage(b === BOUTON.LB ? -1 : 1);
      break;
    case BOUTON.VUE:
      basculerVueCanape();
      break;
    default:
  }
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
      agir(b);
    } else if (FLECHES.has(b) && maintenant >= tenus.get(b)) {
      tenus.set(b, maintenant + REPETITION);
      agir(b);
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
    annoncer(fr`Manette : A jouer, B retour, X fiche, Y favori, Start actions, LB et RB pages, Vue plein écran.`,
      false, 8000);
  }
  lecture = requestAnimationFrame(lire);
}

export function initManette() {
  window.addEventListener('gamepadconnected', brancher);
  // A controller already known to the engine (one used on the page before).
  if ([...(navigator.getGamepads?.() ?? [])].some((m) => m && m.connected)) brancher();
}
