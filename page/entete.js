// What every page has: its header, the keyboard shortcuts and their list.

import { deplacer } from './deplacements.js';
import { dialogue, element, icone } from './dom.js';

// Each page is known by its file's name (its body's data-page).
const NAVIGATION = [
  ['index', 'home', 'Bibliothèque'],
  ['favorites', 'favorites', 'Favoris'],
  ['history', 'history', 'Historique'],
  ['mods', 'dev', 'Mods'],
  ['settings', 'settings', 'Réglages'],
];

const RACCOURCIS = [
  ['← → ↑ ↓', 'Se déplacer parmi les jeux (de « Joués récemment » à la grille)'],
  ['Origine, Fin', 'Premier, dernier jeu'],
  ['Pg. préc., Pg. suiv.', 'Un écran plus haut, plus bas'],
  ['Entrée', 'Jouer au jeu choisi (ou double-clic)'],
  ['Espace, i', 'Ouvrir la fiche du jeu choisi (ou clic)'],
  ['Tab', 'Passer aux boutons du jeu choisi, puis à la suite'],
  ['Alt + ←', 'Revenir en arrière (ou Retour arrière, ou le bouton « précédent » de la souris)'],
  ['/', 'Rechercher'],
  ['Échap', 'Effacer la recherche, fermer une fenêtre'],
  ['Ctrl + +, Ctrl + −, Ctrl + 0', 'Agrandir, réduire, remettre à la taille normale'],
  ['Menu, Maj + F10', 'Actions du jeu choisi (ou clic droit)'],
  ['F11', 'Vue canapé, en plein écran (Échap pour en sortir)'],
  ['?', 'Afficher ces raccourcis'],
];

export function initEntete(page) {
  const entete = document.querySelector('header.entete');
  const marque = element('a', 'marque');
  marque.href = 'index.html';
  // Narrow windows show some of these as icons alone: each keeps its name.
  marque.setAttribute('aria-label', 'KESTRAVON');
  marque.append(icone('logo'), element('span', 'nom-marque', 'KESTRAVON'));
  const nav = element('nav', 'navigation');
  nav.setAttribute('aria-label', 'Navigation principale');
  for (const [id, nomIcone, libelle] of NAVIGATION) {
    const lien = element('a', 'lien-nav');
    lien.href = `${id}.html`;
    if (id === page) lien.setAttribute('aria-current', 'page');
    lien.setAttribute('aria-label', libelle);
    lien.append(icone(nomIcone), element('span', 'libelle', libelle));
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
  aide.title = 'Raccourcis clavier (?)';
  aide.append(element('span', '', '?'));
  const canape = element('button', 'bouton discret');
  canape.type = 'button';
  canape.dataset.action = 'vue-canape';
  canape.setAttribute('aria-label', 'Vue canapé, en plein écran');
  canape.title = 'Vue canapé, en plein écran (F11)';
  canape.append(icone('fullscreen'));
  entete.append(marque, nav, ajouter, canape, aide);
}

export function ouvrirRaccourcis() {
  const d = document.getElementById('raccourcis') ?? (() => {
    const nouveau = dialogue('raccourcis', 'Raccourcis clavier');
    const liste = element('dl', 'raccourcis');
    for (const [touche, effet] of RACCOURCIS) liste.append(element('dt', '', touche), element('dd', '', effet));
    const fermer = element('button', 'bouton', 'Fermer');
    fermer.type = 'button';
    fermer.dataset.action = 'fermer-dialogue';
    nouveau.append(liste, fermer);
    return nouveau;
  })();
  if (!d.open) d.showModal();
}

export function initClavier() {
  // The usual gestures go back: Alt+Left, Backspace outside a text field,
  // and the mouse's back button.
  document.addEventListener('mouseup', (e) => {
    if (e.button !== 3) return;
    e.preventDefault();
    history.back();
  });
  document.addEventListener('keydown', (e) => {
    const champ = e.target.closest && e.target.closest('input, select, textarea');
    if ((e.altKey && e.key === 'ArrowLeft') || (e.key === 'Backspace' && !champ && !e.ctrlKey && !e.altKey)) {
      if (document.querySelector('dialog[open]')) return;
      e.preventDefault();
      history.back();
      return;
    }
    if (e.ctrlKey || e.altKey || e.metaKey) return;
    const alerte = document.getElementById('alerte');
    if (e.key === 'Escape' && alerte && !alerte.hidden && !document.querySelector('dialog[open]')) {
      alerte.hidden = true;
      return;
    }
    if (champ || document.querySelector('dialog[open]')) return;
    if (e.key === '/') {
      const recherche = document.getElementById('recherche');
      if (recherche) {
        e.preventDefault();
        recherche.focus();
      }
    } else if (e.key === '?') {
      e.preventDefault();
      ouvrirRaccourcis();
    } else if (/^(Arrow|Home$|End$|Page)/.test(e.key) && deplacer(e.key)) {
      e.preventDefault();
    }
  });
}
