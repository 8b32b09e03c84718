// What every page has: its header.

import { toucheDe } from './commandes.js';
import { element, icone } from './dom.js';
import { PAGES_DE_LA_NAVIGATION } from './pages.js';

export function initEntete(page) {
  const entete = document.querySelector('header.entete');
  const marque = element('a', 'marque');
  marque.href = 'index.html';
  // Narrow windows show some of these as icons alone: each keeps its name.
  marque.setAttribute('aria-label', 'KESTRAVON');
  marque.append(icone('logo'), element('span', 'nom-marque', 'KESTRAVON'));
  const nav = element('nav', 'navigation');
  nav.setAttribute('aria-label', 'Navigation principale');
  for (const { id, nom, icone: nomIcone } of PAGES_DE_LA_NAVIGATION) {
    const lien = element('a', 'lien-nav');
    lien.href = `${id}.html`;
    if (id === page) lien.setAttribute('aria-current', 'page');
    lien.setAttribute('aria-label', nom);
    lien.append(icone(nomIcone), element('span', 'libelle', nom));
    nav.append(lien);
  }
  const ajouter = element('button', 'bouton principal');
  ajouter.type = 'button';
  ajouter.dataset.action = 'ajouter';
  ajouter.setAttribute('aria-label', 'Ajouter un jeu');
  ajouter.append(icone('add'), element('span', 'libelle', 'Ajouter un jeu'));
  const aide = element('button', 'bouton discret');
  aide.type = 'button';
  aide.dataset.action = 'raccourcis';
  aide.setAttribute('aria-label', 'Raccourcis clavier');
  aide.title = `Raccourcis clavier (${toucheDe('raccourcis')})`;
  aide.append(element('span', '', '?'));
  const canape = element('button', 'bouton discret');
  canape.type = 'button';
  canape.dataset.action = 'vue-canape';
  canape.setAttribute('aria-label', 'Vue canapé, en plein écran');
  canape.title = `Vue canapé, en plein écran (${toucheDe('vue-canape')})`;
  canape.append(icone('fullscreen'));
  entete.append(marque, nav, ajouter, canape, aide);
}
