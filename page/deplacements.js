// Moving the focus among the cards, by the keyboard or a controller. The
// recent row and the grid are each one Tab stop: the arrows move within
// them and from one to the other, Home and End go to the ends, Page Up and
// Page Down move by a screenful.

import { grille } from './cartes.js';

export function carteEnFocus() {
  const actif = document.activeElement;
  return actif instanceof Element ? actif.closest('.carte') : null;
}

function viser(carte, preventScroll = false) {
  if (!carte) return false;
  carte.querySelector('.selection').focus({ preventScroll });
  return true;
}

function viserDansGrille(indice) {
  if (!grille || grille.jeux.length === 0) return false;
  return viser(grille.amener(Math.min(grille.jeux.length - 1, Math.max(0, indice))), true);
}

const milieu = (carte) => {
  const cadre = carte.getBoundingClientRect();
  return cadre.left + cadre.width / 2;
};

// The row's card nearest to `x`, a point in the window.
function plusProcheDansRangee(rangee, x) {
  let meilleure = null;
  for (const carte of rangee.children) {
    if (!meilleure || Math.abs(milieu(carte) - x) < Math.abs(milieu(meilleure) - x)) meilleure = carte;
  }
  return meilleure;
}

// The grid's column nearest to `x`.
function colonneLaPlusProche(x) {
  const g = grille.geometrie;
  const gauche = grille.liste.getBoundingClientRect().left;
  const colonne = Math.round((x - gauche - g.largeurCarte / 2) / g.pasX);
  return Math.min(g.colonnes - 1, Math.max(0, colonne));
}

const rangeeVisible = () => {
  const rangee = document.getElementById('jeux-recents');
  return rangee && !rangee.closest('[hidden]') && rangee.children.length > 0 ? rangee : null;
};

function deplacerDansRangee(carte, rangee, touche) {
  switch (touche) {
    case 'ArrowLeft': return viser(carte.previousElementSibling) || true;
    case 'ArrowRight': return viser(carte.nextElementSibling) || true;
    case 'Home': return viser(rangee.firstElementChild);
    case 'End': return viser(rangee.lastElementChild);
    case 'ArrowDown':
    case 'PageDown':
      if (!grille || grille.jeux.length === 0) return true;
      if (!grille.geometrie) grille.mesurer();
      return viserDansGrille(colonneLaPlusProche(milieu(carte)));
    default: return touche === 'ArrowUp' || touche === 'PageUp';
  }
}

function deplacerDansGrille(carte, touche) {
  const i = Number(carte.dataset.indice);
  const g = grille.geometrie;
  const colonnes = g ? g.colonnes : 1;
  if (touche === 'ArrowUp' && i < colonnes) {
    // From the first row, up to the recent row above it.
    const rangee = rangeeVisible();
    return rangee ? viser(plusProcheDansRangee(rangee, milieu(carte))) : true;
  }
  const parEcran = g ? Math.max(1, Math.floor(window.innerHeight / g.pasY)) * colonnes : colonnes;
  const cible = {
    ArrowLeft: i - 1, ArrowRight: i + 1, ArrowUp: i - colonnes, ArrowDown: i + colonnes,
    Home: 0, End: grille.jeux.length - 1, PageUp: i - parEcran, PageDown: i + parEcran,
  }[touche];
  if (cible === undefined) return false;
  // Down from a row with nothing under it goes to the last card.
  return viserDansGrille(cible) || true;
}

// `touche`: a key's name (ArrowLeft…, Home, End, PageUp, PageDown); true
// when it moved the focus, or had nowhere to go from a card.
export function deplacer(touche) {
  const carte = carteEnFocus();
  if (!carte) return false;
  const rangee = carte.closest('.rangee');
  if (rangee) return deplacerDansRangee(carte, rangee, touche);
  if (grille && grille.liste.contains(carte)) return deplacerDansGrille(carte, touche);
  return false;
}

// The card that holds the Tab stop of the first list of cards in view: the
// recent row's, else the grid's.
export function viserLesJeux() {
  const rangee = rangeeVisible();
  if (rangee) return viser(rangee.querySelector('.selection[tabindex="0"]')?.closest('.carte') ?? rangee.firstElementChild);
  return grille ? viserDansGrille(grille.courant) : false;
}

// Away from the cards (a game's page, the history, the settings, a dialog),
// for the controller: `direction` goes from one of the controls to the next,
// in their order, from the main button.
export function deplacerParmiLesCommandes(direction) {
  const cadre = document.querySelector('dialog[open]') ?? document.querySelector('main');
  const commandes = [...cadre.querySelectorAll(':is(button, a[href], input, select):not([disabled])')]
    .filter((e) => e.offsetParent !== null);
  const i = commandes.indexOf(document.activeElement);
  const pas = direction === 'ArrowUp' || direction === 'ArrowLeft' ? -1 : 1;
  const cible = i < 0 ? cadre.querySelector('.principal') ?? commandes[0]
    : commandes[Math.max(0, Math.min(commandes.length - 1, i + pas))];
  cible?.focus();
}
