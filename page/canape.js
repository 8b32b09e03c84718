// The couch view: the window in full screen, for a TV across the room,
// with larger cards and text, the search alone above them and the card in
// focus enlarged. F11, the header's button and a controller's View button
// switch it; Escape and B leave it. The page asks with the Fullscreen API,
// which the engine hands to the window.

import { fr } from './typographie.js';

const CLASSE = 'canape';

export const vueCanape = () => document.body.classList.contains(CLASSE);

function montrer(oui) {
  if (vueCanape() === oui) return;
  document.body.classList.toggle(CLASSE, oui);
  // Larger cards: the grid lays them out again.
  window.dispatchEvent(new Event('resize'));
}

export function quitterVueCanape() {
  montrer(false);
  if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
}

export function basculerVueCanape() {
  if (vueCanape()) return quitterVueCanape();
  montrer(true);
  // Refused (asked by no key or click, as a controller's button): the view
  // is shown in the window as it is.
  return document.documentElement.requestFullscreen?.().catch(() => {});
}

export function initCanape() {
  const aide = document.createElement('p');
  aide.className = 'aide-canape';
  aide.textContent = fr`Entrée ou A : jouer · Espace ou X : fiche · Échap ou B : quitter`;
  document.body.append(aide);
  // The engine leaves full screen by itself too (its own Escape).
  document.addEventListener('fullscreenchange', () => { if (!document.fullscreenElement) montrer(false); });
  // Seen before the fields: Escape in a search with text clears it, and
  // leaves the view only from an empty one; a dialog or a menu closes first.
  document.addEventListener('keydown', (e) => {
    if (e.key === 'F11' && !e.ctrlKey && !e.altKey && !e.metaKey) {
      e.preventDefault();
      basculerVueCanape();
    } else if (e.key === 'Escape' && vueCanape() && !document.querySelector('dialog[open], .menu')
      && !(e.target.value ?? '')) {
      quitterVueCanape();
    }
  }, true);
}
