// A pop-up menu of actions, opened from a button or at the pointer. Its keys
// (in the command table) are a desktop menu's: arrows, Home and End move,
// Enter chooses, Escape closes and gives the focus back; a choice, a click
// elsewhere, Tab and scrolling close it.

import { surAction } from './actions.js';

let menuOuvert = null;  // { menu, origine, actions }

export const unMenuEstOuvert = () => menuOuvert !== null;
export const dansLeMenu = (element) => menuOuvert !== null && menuOuvert.menu.contains(element);

export function fermerMenu(rendreLeFocus = true) {
  if (!menuOuvert) return;
  const { menu, origine } = menuOuvert;
  menuOuvert = null;
  menu.remove();
  if (rendreLeFocus && origine && origine.isConnected) origine.focus({ preventScroll: true });
}

// `vers`: 'suivant', 'precedent', 'premier' or 'dernier' of its choices,
// from the one in focus; round at the ends.
export function deplacerDansLeMenu(vers) {
  if (!menuOuvert) return;
  const choix = [...menuOuvert.menu.children];
  const i = choix.indexOf(document.activeElement);
  const cible = { suivant: i + 1, precedent: i - 1 + choix.length, premier: 0, dernier: choix.length - 1 }[vers];
  choix[cible % choix.length].focus();
}

// `actions`: [{ libelle, action }]; `position`: where it opens, in the window.
export function ouvrirMenu(titre, actions, position, origine) {
  fermerMenu(false);
  const menu = document.createElement('div');
  menu.className = 'menu';
  menu.setAttribute('role', 'menu');
  menu.setAttribute('aria-label', titre);
  actions.forEach(({ libelle }, indice) => {
    const choix = document.createElement('button');
    choix.type = 'button';
    choix.className = 'choix-menu';
    choix.dataset.action = 'choix-menu';
    choix.dataset.indice = String(indice);
    choix.setAttribute('role', 'menuitem');
    choix.tabIndex = -1;
    choix.textContent = libelle;
    menu.append(choix);
  });
  document.body.append(menu);
  // Kept whole inside the window.
  const { width, height } = menu.getBoundingClientRect();
  menu.style.left = `${Math.max(4, Math.min(position.x, window.innerWidth - width - 4))}px`;
  menu.style.top = `${Math.max(4, Math.min(position.y, window.innerHeight - height - 4))}px`;
  menuOuvert = { menu, origine, actions };
  menu.firstChild.focus({ preventScroll: true });
}

// A choice runs its action; a press elsewhere, scrolling, leaving the
// window or the page close it.
export function initMenu() {
  surAction('choix-menu', (choix) => {
    if (!menuOuvert || !menuOuvert.menu.contains(choix)) return;
    const { action } = menuOuvert.actions[Number(choix.dataset.indice)];
    fermerMenu();
    action();
  });
  document.addEventListener('pointerdown', (e) => {
    if (menuOuvert && !menuOuvert.menu.contains(e.target)) fermerMenu(false);
  }, true);
  window.addEventListener('scroll', () => fermerMenu(false), { passive: true });
  window.addEventListener('blur', () => fermerMenu(false));
  window.addEventListener('pagehide', () => fermerMenu(false));
}
