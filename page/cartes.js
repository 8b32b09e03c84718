// Game cards, drawn covers, the grid of the library and favourites, and the row of recent games.

import { surAction } from './actions.js';
import { element, icone } from './dom.js';
import { GrilleVirtuelle } from './grille.js';
import { datesDesLancements, dernierePartie, heures, ouvrirFiche } from './jeux.js';
import { jouer, lancements } from './lancement.js';
import { basculerFavoriDe, ouvrirMenuDeJeu } from './menu_de_jeu.js';
import { adresseDesCouvertures } from './programme.js';
import { favoris } from './stockage.js';
import { datePartie, initiales, lanceLe, tempsDeJeu } from './typographie.js';

// The store's library picture of a Steam game: its app id.
const IMAGE_DU_MAGASIN = /^https:\/\/[^/?#]+\/steam\/apps\/(\d{1,10})\/library_600x900\.jpg$/;

// Where a cover is looked for: for a Steam game, first the picture the PC
// already holds (the player's own, or the Steam client's), which the window
// finds itself from the app id and serves where it says; then the record's
// banner.
function sourcesDeCouverture(jeu) {
  const sources = [];
  const appId = jeu.plateforme === 'Steam' ? IMAGE_DU_MAGASIN.exec(jeu.banniere)?.[1] : undefined;
  const duPc = adresseDesCouvertures();
  if (appId && duPc) sources.push(duPc + appId);
  if (/^(https:|data:image\/)/.test(jeu.banniere)) sources.push(jeu.banniere);
  return sources;
}

// A cover drawn in the page from the name: shown while the banner loads, and
// in its place when it cannot be shown.
export function couverture(jeu) {
  const cadre = element('div', 'couverture');
  let teinte = 0;
  for (const c of jeu.nom) teinte = (teinte * 31 + c.codePointAt(0)) % 360;
  cadre.style.setProperty('--teinte', String(teinte));
  cadre.append(element('span', 'initiales', initiales(jeu.nom)), element('span', 'titre-secours', jeu.nom));
  const sources = sourcesDeCouverture(jeu);
  if (sources.length > 0) {
    const image = element('img', 'banniere');
    image.alt = '';
    image.loading = 'lazy';
    image.decoding = 'async';
    // Each source in turn; the drawn cover when none shows.
    let suivante = 1;
    image.addEventListener('error', () => {
      image.classList.remove('chargee');
      if (suivante < sources.length) image.src = sources[suivante++];
      else image.remove();
    });
    image.addEventListener('load', () => image.classList.add('chargee'));
    image.src = sources[0];
    cadre.append(image);
  }
  return cadre;
}

// How long a first click waits for a second one before it opens the game's
// page: a double-click plays instead.
const DELAI_DOUBLE_CLIC = 300;

// The game each card in the page shows: its buttons act on it.
const jeuDeCarte = new WeakMap();
const jeuDe = (dedans) => jeuDeCarte.get(dedans.closest('.carte'));

// A card: a click on it opens the game's page, a double-click and its Play
// button (shown on hover and focus) start the game, its « … » button and a
// right click open its menu (brancherCartes); its keys are in the command
// table. Its list gives it the Tab stop or not; its own buttons
// are Tab stops only while the focus is in it. `details`: the texts under
// its name (the origin and time, or in the recent row the date).
function carteJeu(jeu, estFavori, details = detailsDeCarte(jeu)) {
  const carte = element('li', 'carte');
  carte.dataset.executable = jeu.executable;
  jeuDeCarte.set(carte, jeu);
  const selection = element('button', 'selection');
  selection.type = 'button';
  selection.tabIndex = -1;
  selection.dataset.action = 'fiche-carte';
  // Read as a player sees it: the name, the origin, the time played.
  const nomLu = [jeu.nom, ...details, ...(estFavori ? ['favori'] : [])].join(', ');
  selection.setAttribute('aria-label', nomLu);
  selection.setAttribute('aria-describedby', 'aide-cartes');  // its keys, said once for all (commandes.js)
  const nom = element('span', 'nom', jeu.nom);
  nom.title = jeu.nom;  // the whole name, when the card cuts it short
  selection.append(couverture(jeu), nom, element('span', 'details', details.join(' · ')));
  const zone = element('div', 'zone-jouer');
  const bouton = element('button', 'jouer');
  bouton.type = 'button';
  bouton.tabIndex = -1;
  bouton.dataset.action = 'jouer-carte';
  bouton.setAttribute('aria-label', `Jouer à ${jeu.nom}`);
  bouton.append(icone('open_in_app'), element('span', 'libelle', 'Jouer'));
  zone.append(bouton);
  const plus = element('button', 'menu-carte');
  plus.type = 'button';
  plus.tabIndex = -1;
  plus.dataset.action = 'menu-carte';
  plus.setAttribute('aria-haspopup', 'menu');
  plus.setAttribute('aria-label', `Actions pour ${jeu.nom}`);
  plus.append(icone('more'));
  carte.append(selection, zone, plus);
  if (estFavori) {
    const marque = element('span', 'marque-favori');
    marque.setAttribute('role', 'img');
    marque.setAttribute('aria-label', 'Favori');
    carte.append(marque);
  }
  if (lancements.has(jeu.executable)) {
    carte.classList.add('lancement');
    bouton.querySelector('.libelle').textContent = 'Lancement…';
  }
  return carte;
}

const minuteries = new WeakMap();  // a card's first click, waiting for a second one

// What a card's keys do, given its selection (the card's part that takes the focus).
export const jouerLaCarte = (selection) => {
  clearTimeout(minuteries.get(selection));
  jouer(jeuDe(selection));
};

export const ouvrirLaFicheDeLaCarte = (selection) => {
  clearTimeout(minuteries.get(selection));
  ouvrirFiche(jeuDe(selection));
};

export const basculerLeFavoriDeLaCarte = (selection) => basculerFavoriDe(jeuDe(selection));

export const ouvrirLeMenuDeLaCarte = (selection) => {
  const cadre = selection.getBoundingClientRect();
  ouvrirMenuDeJeu(jeuDe(selection), { x: cadre.left + 12, y: cadre.top + 12 }, selection);
};

// What cards do, for every card the grids make: one listener of each kind
// for the page, however many cards come and go.
export function brancherCartes() {
  surAction('fiche-carte', (selection, e) => {
    if (e.detail > 1) return;  // the second click of a double-click
    clearTimeout(minuteries.get(selection));
    const jeu = jeuDe(selection);
    minuteries.set(selection,
      setTimeout(() => ouvrirFiche(jeu), e.detail === 1 ? DELAI_DOUBLE_CLIC : 0));
  });
  surAction('jouer-carte', (bouton) => jouer(jeuDe(bouton)));
  surAction('menu-carte', (plus) => {
    const cadre = plus.getBoundingClientRect();
    ouvrirMenuDeJeu(jeuDe(plus), { x: cadre.left, y: cadre.bottom + 4 }, plus);
  });
  document.addEventListener('dblclick', (e) => {
    const selection = e.target instanceof Element ? e.target.closest('.carte .selection') : null;
    if (selection) jouerLaCarte(selection);
  });
  // A card's own buttons are Tab stops while the focus is in it.
  const boutonsDe = (carte) => carte.querySelectorAll('.jouer, .menu-carte');
  document.addEventListener('focusin', (e) => {
    const carte = e.target instanceof Element ? e.target.closest('.carte') : null;
    if (!carte) return;
    for (const b of boutonsDe(carte)) b.tabIndex = 0;
    const rangee = carte.closest('.rangee');
    if (rangee) {
      recentVise = carte.dataset.executable;
      garderUnArret(rangee);
    }
  });
  document.addEventListener('focusout', (e) => {
    const carte = e.target instanceof Element ? e.target.closest('.carte') : null;
    if (carte && !carte.contains(e.relatedTarget)) for (const b of boutonsDe(carte)) b.tabIndex = -1;
  });
  document.addEventListener('contextmenu', (e) => {
    const carte = e.target instanceof Element ? e.target.closest('.carte') : null;
    if (!carte) return;
    e.preventDefault();
    // A little under the pointer: what the pointer is over is the menu, not
    // the card's name and its tooltip.
    const dedans = 3;
    ouvrirMenuDeJeu(jeuDeCarte.get(carte), { x: e.clientX - dedans, y: e.clientY - dedans },
      carte.querySelector('.selection'));
  });
}

// The page's grid: cards are kept by what they show, so searching, sorting
// and a refresh that finds the same games reuse them (and their decoded covers).
export let grille = null;

// Read once for each showing, not for each card.
let favorisAffiches = new Set();
let lancesAffiches = new Map();  // this page's last launch of each game

const cleDeCarte = (jeu) => JSON.stringify([jeu.nom, jeu.plateforme, jeu.executable, jeu.banniere,
  jeu.temps_de_jeu, jeu.dernier_lancement, favorisAffiches.has(jeu.executable), lancesAffiches.get(jeu.executable)]);

// Under a card's name: its origin and its play time; when the record has
// neither time nor date (a game added by hand) but this page started the
// game, when it did, as the recent row says it.
function detailsDeCarte(jeu) {
  const ici = lancesAffiches.get(jeu.executable) ?? 0;
  const temps = heures(jeu) === 0 && !(jeu.dernier_lancement > 0) && ici > 0 ? lanceLe(ici) : tempsDeJeu(jeu);
  return [jeu.plateforme, temps].filter(Boolean);
}

// `note` follows the count of games shown (hidden games, for one).
export function afficherGrille(jeux, vide, note = '') {
  favorisAffiches = favoris();
  lancesAffiches = datesDesLancements();
  grille ??= new GrilleVirtuelle(document.getElementById('jeux'),
    (jeu) => carteJeu(jeu, favorisAffiches.has(jeu.executable)), cleDeCarte);
  grille.montrer(jeux);
  const etat = document.getElementById('etat');
  etat.textContent = (jeux.length === 0 ? vide : `${jeux.length} jeu${jeux.length > 1 ? 'x' : ''}`)
    + (note ? ` · ${note}` : '');
  etat.classList.toggle('vide', jeux.length === 0);
}

export const nombreDeMasques = (n) => (n === 0 ? '' : `${n} masqué${n > 1 ? 's' : ''} (Réglages, Jeux masqués)`);

// The row of the last games played, above the library; hidden while the
// player searches or filters.
const RECENTS_MAX = 10;
let cartesRecentes = new Map();
let nombreDeRecents = null;  // at the last showing that was not a search
let recentVise = null;  // the game whose card holds the row's Tab stop

// The row is one Tab stop, as the grid is: the card last in focus, else the first.
function garderUnArret(rangee) {
  const cartes = [...rangee.children];
  const visee = cartes.find((c) => c.dataset.executable === recentVise) ?? cartes[0];
  for (const c of cartes) c.firstElementChild.tabIndex = c === visee ? 0 : -1;
}

export function afficherRecents(jeux) {
  const section = document.getElementById('recents');
  if (jeux.length === 0) {  // searching: no history to read on each key press
    section.hidden = true;
    return;
  }
  const dates = datesDesLancements();
  const recents = jeux.filter((jeu) => dernierePartie(jeu, dates) > 0)
    .sort((a, b) => dernierePartie(b, dates) - dernierePartie(a, dates)).slice(0, RECENTS_MAX);
  // The row appearing once the page is in use (after a first launch) opens
  // above the grid: the card under the pointer stays where it is.
  const liste = document.getElementById('jeux');
  const rangee = document.getElementById('jeux-recents');
  const enFocus = rangee.contains(document.activeElement) ? document.activeElement : null;
  const hautAvant = nombreDeRecents === 0 && recents.length > 0 ? liste.getBoundingClientRect().top : null;
  nombreDeRecents = recents.length;
  section.hidden = recents.length === 0;
  // Kept by what they show, like the grid's: a refresh does not make them again.
  const avant = cartesRecentes;
  cartesRecentes = new Map();
  const cartes = recents.map((jeu) => {
    const quand = datePartie(dernierePartie(jeu, dates));
    const cle = cleDeCarte(jeu) + quand;
    const carte = avant.get(cle) ?? carteJeu(jeu, favorisAffiches.has(jeu.executable), [quand]);
    cartesRecentes.set(cle, carte);
    return carte;
  });
  // The same cards in the same order stay in place: taken out and put back,
  // the one in focus would lose it.
  const memes = cartes.length === rangee.children.length && cartes.every((c, i) => c === rangee.children[i]);
  if (!memes) rangee.replaceChildren(...cartes);
  garderUnArret(rangee);
  // A card made again (it shows a new favourite mark) takes the focus over;
  // one moved keeps it.
  if (enFocus && document.activeElement !== enFocus) {
    (enFocus.isConnected ? enFocus : rangee.querySelector('.selection[tabindex="0"]'))?.focus({ preventScroll: true });
  }
  if (hautAvant !== null) window.scrollBy(0, liste.getBoundingClientRect().top - hautAvant);
  suivreLaFinDeLaRangee(rangee);
}

// A row longer than the window fades out at its right edge rather than end
// on a card cut in two; scrolled to its end, it ends on its last card.
const rangeesSuivies = new WeakSet();
function suivreLaFinDeLaRangee(rangee) {
  const marquer = () => rangee.classList.toggle('suite-a-droite',
    rangee.scrollLeft + rangee.clientWidth < rangee.scrollWidth - 1);
  marquer();
  if (rangeesSuivies.has(rangee)) return;
  rangeesSuivies.add(rangee);
  rangee.addEventListener('scroll', marquer, { passive: true });
  new ResizeObserver(marquer).observe(rangee);
}
