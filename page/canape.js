// The couch view: the window in full screen, for a TV across the room,
// with larger cards and text, the search alone above them and the card in
// focus enlarged. F11, the header's button and a controller's View button
// switch it; Escape and B leave it (the command table). The page asks with
// the Fullscreen API, which the engine hands to the window.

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

// The engine leaves full screen by itself too (its own Escape).
export function initCanape() {
  document.addEventListener('fullscreenchange', () => { if (!document.fullscreenElement) montrer(false); });
}
