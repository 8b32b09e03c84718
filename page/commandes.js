// Every key and controller button the page answers, in one table, with the
// one listener that runs them and the help texts written from them.
//
// A row: its name; its keys (as touches.js names them) and its controller
// buttons (manette.js's names); where it applies (`ou`, one of CONTEXTES);
// what it does (`faire(cible, geste)`, `cible` the element the key went to
// or the one in focus, `geste` the key's or button's name; it returns false
// when it has nothing to do there, and the next row is tried); and its
// French label for the « Raccourcis clavier » list. A row without `faire` is
// the engine's or the window's own, listed for the player. `natif`: the key
// still does what it does by default.

import { basculerVueCanape, quitterVueCanape, vueCanape } from './canape.js';
import {
  basculerLeFavoriDeLaCarte, jouerLaCarte, ouvrirLaFicheDeLaCarte, ouvrirLeMenuDeLaCarte,
} from './cartes.js';
import { deplacer, deplacerParmiLesCommandes, viserLesJeux } from './deplacements.js';
import { dialogue, effacerLaRecherche, element, fermerVolet, voletOuvertAutourDe } from './dom.js';
import { dansLeMenu, deplacerDansLeMenu, fermerMenu, unMenuEstOuvert } from './menu.js';
import { PAGES_DE_LA_MANETTE } from './pages.js';
import { candidats, nomDeTouche, nommerBouton, nommerTouche } from './touches.js';
import { typographier } from './typographie.js';

const dialogueOuvert = () => document.querySelector('dialog[open]');
const dansUnChamp = (cible) => cible.matches('input, select, textarea');
const alerteMontree = () => {
  const alerte = document.getElementById('alerte');
  return alerte !== null && !alerte.hidden;
};

// Presses the page's button for `action`; false when it has none.
function presserLeBouton(action) {
  const bouton = document.querySelector(`[data-action="${action}"]:not([disabled])`);
  if (!bouton) return false;
  bouton.click();
  return true;
}

function allerALaRecherche() {
  const recherche = document.getElementById('recherche');
  if (!recherche) return false;
  recherche.focus();
  return true;
}

// Where a row applies, from the innermost: for a key or a button, the rows
// of each context that holds are tried in this order.
const CONTEXTES = {
  menu: (cible) => dansLeMenu(cible),
  volet: (cible) => voletOuvertAutourDe(cible) !== null,
  dialogue: () => dialogueOuvert() !== null,
  recherche: (cible) => cible.matches('input[type="search"]'),
  carte: (cible) => cible.matches('.carte .selection'),
  alerte: () => alerteMontree() && !dialogueOuvert(),
  // A field's text is cleared before the view is left.
  canape: (cible) => vueCanape() && !dialogueOuvert() && !unMenuEstOuvert() && !(cible.value ?? ''),
  // The page itself, out of its fields: no dialog or menu open.
  page: (cible) => !dialogueOuvert() && !unMenuEstOuvert() && !dansUnChamp(cible),
  // The page, fields included.
  fenetre: () => !dialogueOuvert() && !unMenuEstOuvert(),
  partout: () => true,
};
export const ORDRE_DES_CONTEXTES = Object.keys(CONTEXTES);

// The D-pad's directions are the arrows'.
const DIRECTION = { HAUT: 'ArrowUp', BAS: 'ArrowDown', GAUCHE: 'ArrowLeft', DROITE: 'ArrowRight' };
const direction = (geste) => DIRECTION[geste] ?? geste;
const CROIX = Object.keys(DIRECTION);

function changerDePage(sens) {
  const ici = PAGES_DE_LA_MANETTE.indexOf(document.body.dataset.page);
  const n = PAGES_DE_LA_MANETTE.length;
  location.href = `${PAGES_DE_LA_MANETTE[(Math.max(0, ici) + sens + n) % n]}.html`;
}

// Read top to bottom as the « Raccourcis clavier » list shows them.
export const COMMANDES = [
  {
    nom: 'se-deplacer', touches: ['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown'], boutons: CROIX, ou: 'page',
    faire: (cible, geste) => deplacer(direction(geste)),
    libelle: 'Se déplacer parmi les jeux (de « Joués récemment » à la grille)',
  },
  {
    nom: 'aller-aux-extremites', touches: ['Home', 'End'], ou: 'page',
    faire: (cible, geste) => deplacer(geste), libelle: 'Premier, dernier jeu',
  },
  {
    nom: 'changer-d-ecran', touches: ['PageUp', 'PageDown'], ou: 'page',
    faire: (cible, geste) => deplacer(geste), libelle: 'Un écran plus haut, plus bas',
  },
  {
    nom: 'jouer', touches: ['Enter'], boutons: ['A'], ou: 'carte', faire: jouerLaCarte,
    libelle: 'Jouer au jeu choisi (ou double-clic)', court: 'jouer', pourLaCarte: 'pour jouer',
  },
  {
    nom: 'ouvrir-la-fiche', touches: [' ', 'i'], boutons: ['X'], ou: 'carte', faire: ouvrirLaFicheDeLaCarte,
    libelle: 'Ouvrir la fiche du jeu choisi (ou clic)', court: 'fiche', pourLaCarte: 'pour la fiche',
  },
  {
    nom: 'ouvrir-les-actions', touches: ['Shift+F10', 'ContextMenu'], boutons: ['START'], ou: 'carte',
    faire: ouvrirLeMenuDeLaCarte,
    libelle: 'Actions du jeu choisi (ou clic droit)', court: 'actions', pourLaCarte: 'pour les actions',
  },
  {
    nom: 'favori', boutons: ['Y'], ou: 'carte', faire: basculerLeFavoriDeLaCarte, court: 'favori',
  },
  // A game's page: its own favourite button.
  {
    nom: 'favori-de-la-fiche', boutons: ['Y'], ou: 'partout',
    faire: () => presserLeBouton('favori'),
  },
  {
    nom: 'passer-a-la-suite', touches: ['Tab'], ou: 'partout',
    libelle: 'Passer aux boutons du jeu choisi, puis à la suite',
  },
  {
    nom: 'revenir', touches: ['Alt+ArrowLeft'], boutons: ['B'], ou: 'fenetre', faire: () => history.back(),
    libelle: 'Revenir en arrière (ou Retour arrière, ou le bouton « précédent » de la souris)', court: 'retour',
  },
  { nom: 'revenir-par-retour-arriere', touches: ['Backspace'], ou: 'page', faire: () => history.back() },
  {
    nom: 'rechercher', touches: ['/'], ou: 'page',
    faire: allerALaRecherche, libelle: 'Rechercher',
  },
  {
    nom: 'effacer-la-recherche', touches: ['Escape'], ou: 'recherche', faire: effacerLaRecherche,
    libelle: 'Effacer la recherche, fermer une fenêtre',
  },
  {
    nom: 'zoomer', touches: ['Ctrl++', 'Ctrl+-', 'Ctrl+0'], ou: 'partout',
    libelle: 'Agrandir, réduire, remettre à la taille normale',
  },
  {
    nom: 'vue-canape', touches: ['F11'], boutons: ['VUE'], ou: 'partout', faire: () => { basculerVueCanape(); },
    libelle: 'Vue canapé, en plein écran (Échap pour en sortir)', court: 'plein écran',
  },
  {
    nom: 'raccourcis', touches: ['?'], ou: 'page', faire: () => ouvrirRaccourcis(),
    libelle: 'Afficher ces raccourcis',
  },

  // Not listed: what menus, panels, dialogs and messages do, as elsewhere on the desktop.
  { nom: 'menu-suivant', touches: ['ArrowDown'], boutons: ['BAS'], ou: 'menu', faire: () => deplacerDansLeMenu('suivant') },
  {
    nom: 'menu-precedent', touches: ['ArrowUp'], boutons: ['HAUT'], ou: 'menu',
    faire: () => deplacerDansLeMenu('precedent'),
  },
  { nom: 'menu-premier', touches: ['Home'], ou: 'menu', faire: () => deplacerDansLeMenu('premier') },
  { nom: 'menu-dernier', touches: ['End'], ou: 'menu', faire: () => deplacerDansLeMenu('dernier') },
  { nom: 'fermer-le-menu', touches: ['Escape'], boutons: ['B'], ou: 'menu', faire: () => fermerMenu() },
  // The focus goes back to where the menu came from, and Tab moves on from there.
  { nom: 'quitter-le-menu', touches: ['Tab'], ou: 'menu', faire: () => fermerMenu(), natif: true },
  {
    nom: 'fermer-le-volet', touches: ['Escape'], boutons: ['B'], ou: 'volet',
    faire: (cible) => fermerVolet(voletOuvertAutourDe(cible)),
  },
  { nom: 'fermer-le-dialogue', boutons: ['B'], ou: 'dialogue', faire: () => dialogueOuvert().close() },
  {
    nom: 'parcourir-le-dialogue', boutons: CROIX, ou: 'dialogue',
    faire: (cible, geste) => deplacerParmiLesCommandes(direction(geste)),
  },
  { nom: 'recherche-vers-les-jeux', touches: ['ArrowDown'], ou: 'recherche', faire: () => viserLesJeux() },
  {
    nom: 'fermer-le-message', touches: ['Escape'], ou: 'alerte',
    faire: () => { document.getElementById('alerte').hidden = true; },
  },
  {
    nom: 'quitter-la-vue-canape', touches: ['Escape'], boutons: ['B'], ou: 'canape', faire: quitterVueCanape,
    court: 'quitter',
  },
  // Away from the cards, the D-pad goes to them, or from button to button.
  {
    nom: 'vers-les-jeux-ou-les-boutons', boutons: CROIX, ou: 'fenetre',
    faire: (cible, geste) => viserLesJeux() || deplacerParmiLesCommandes(direction(geste)),
  },
  {
    nom: 'presser', boutons: ['A'], ou: 'partout',
    faire: (cible) => (cible === document.body ? false : cible.click()),
  },
  {
    nom: 'jouer-depuis-la-page', boutons: ['A'], ou: 'partout',
    faire: () => viserLesJeux() || presserLeBouton('jouer'),
  },
  {
    nom: 'changer-de-page', boutons: ['LB', 'RB'], ou: 'partout',
    faire: (cible, geste) => changerDePage(geste === 'LB' ? -1 : 1), court: 'pages',
  },
];

const commande = (nom) => COMMANDES.find((c) => c.nom === nom);

// The contexts that hold for `cible`.
function contextesDe(cible) {
  return new Set(ORDRE_DES_CONTEXTES.filter((nom) => CONTEXTES[nom](cible)));
}

// Runs the first row that acts on `geste` at `cible`; the row, or null.
function executer(par, geste, cible) {
  for (const c of candidats(COMMANDES, ORDRE_DES_CONTEXTES, par, geste, contextesDe(cible))) {
    if (!c.faire) return null;
    if (c.faire(cible, geste) !== false) return c;
  }
  return null;
}

// A controller's button (manette.js's names), where the focus is.
export function executerBouton(bouton) {
  executer('boutons', bouton, document.activeElement ?? document.body);
}

// The key that names a command in a button's tooltip: "?", "F11".
export const toucheDe = (nom) => nommerTouche(commande(nom).touches[0]);

// What the card's keys are, for a screen reader: "Entrée pour jouer, …".
export const aideDesCartes = () => `${['jouer', 'ouvrir-la-fiche', 'ouvrir-les-actions']
  .map((nom) => `${nommerTouche(commande(nom).touches[0], '+')} ${commande(nom).pourLaCarte}`).join(', ')}.`;

// The couch view's reminder, keys and buttons: "Entrée ou A : jouer · …".
export const aideDuCanape = () => typographier(['jouer', 'ouvrir-la-fiche', 'quitter-la-vue-canape']
  .map((nom) => {
    const c = commande(nom);
    return `${nommerTouche(c.touches[0])} ou ${nommerBouton(c.boutons[0])} : ${c.court}`;
  }).join(' · '));

// Shown when a controller is first connected: "Manette : A jouer, B retour, …".
export const aideDeLaManette = () => typographier(`Manette : ${
  ['jouer', 'revenir', 'ouvrir-la-fiche', 'favori', 'ouvrir-les-actions', 'changer-de-page', 'vue-canape']
    .map((nom) => `${commande(nom).boutons.map(nommerBouton).join(' et ')} ${commande(nom).court}`).join(', ')}.`);

export function ouvrirRaccourcis() {
  const d = document.getElementById('raccourcis') ?? (() => {
    const nouveau = dialogue('raccourcis', 'Raccourcis clavier');
    const liste = element('dl', 'raccourcis');
    for (const c of COMMANDES.filter((r) => r.libelle)) {
      liste.append(element('dt', '', c.touches.map((t) => nommerTouche(t)).join(', ')), element('dd', '', c.libelle));
    }
    const fermer = element('button', 'bouton', 'Fermer');
    fermer.type = 'button';
    fermer.dataset.action = 'fermer-dialogue';
    nouveau.append(liste, fermer);
    return nouveau;
  })();
  if (!d.open) d.showModal();
}

// The one key listener, the hints the page shows, and the mouse's back button.
export function initCommandes() {
  document.addEventListener('keydown', (e) => {
    // A key an input method is composing with is the text's.
    if (e.isComposing || !(e.target instanceof Element)) return;
    const c = executer('touches', nomDeTouche(e), e.target);
    if (c && !c.natif) e.preventDefault();
  });
  const cartes = element('p', '', aideDesCartes());
  cartes.id = 'aide-cartes';
  cartes.hidden = true;
  document.body.append(cartes, element('p', 'aide-canape', aideDuCanape()));
  document.addEventListener('mouseup', (e) => {
    if (e.button !== 3) return;
    e.preventDefault();
    history.back();
  });
}
