// The library page: search, sort, filters, the player's place when coming back,
// the first-run welcome.

import { surAction } from './actions.js';
import { afficherGrille, afficherRecents, grille, nombreDeMasques } from './cartes.js';
import { sousWindows } from './chemins.js';
import { brancherRecherche, brancherVolet, element, icone } from './dom.js';
import { EVENEMENTS, surEvenement } from './evenements.js';
import {
  catalogue, cleDeRecherche, datesDesLancements, jeuAffichable, nomCorrespond, preparerRecherche, trier,
} from './jeux.js';
import { dernierScan, systeme } from './programme.js';
import { ORIGINES, TRIS, estUnChoix, remplirListe } from './choix.js';
import { CLES, ecrireJson, favoris, lireJson, masques, reglages } from './stockage.js';
import { fr } from './typographie.js';

// Beyond this many games, a refresh's steps each take a frame of their own.
const GRANDE_BIBLIOTHEQUE = 5000;

// Runs `f` once the page has painted: a refresh behind never delays what the
// player sees first.
const apresImage = (f) => new Promise((fini) => requestAnimationFrame(() => setTimeout(() => fini(f()), 0)));

export async function initBibliotheque() {
  const recherche = document.getElementById('recherche');
  const tri = document.getElementById('tri');
  const origine = document.getElementById('origine');
  const favorisSeulement = document.getElementById('favoris-seulement');
  const sens = document.getElementById('sens');
  const liste = document.getElementById('jeux');
  remplirListe(tri, TRIS);
  remplirListe(origine, ORIGINES);
  tri.value = reglages().tri;
  let jeux = [];
  const inverse = () => sens.getAttribute('aria-pressed') === 'true';
  const montrerSens = (inverser) => {
    sens.setAttribute('aria-pressed', String(inverser));
    sens.querySelector('[aria-hidden]').textContent = inverser ? '↑' : '↓';
  };

  // Sorted once for each order, not on every key press.
  let trie = null;
  const afficher = () => {
    const mots = cleDeRecherche(recherche.value.trim());
    const f = favoris();
    const m = masques();
    trie ??= trier(jeux, tri.value, inverse(), datesDesLancements());
    let caches = 0;
    const visibles = trie.filter((jeu) => {
      if (!nomCorrespond(jeu, mots) || (origine.value && jeu.plateforme !== origine.value)
        || (favorisSeulement.checked && !f.has(jeu.executable))) return false;
      if (m.has(jeu.executable)) ++caches;
      return !m.has(jeu.executable);
    });
    // An empty library has the welcome text instead, which says why and what to do.
    afficherGrille(visibles, jeux.length === 0 ? '' : 'Aucun jeu ne correspond à ces critères.',
      nombreDeMasques(caches));
    const filtre = mots || origine.value || favorisSeulement.checked;
    afficherRecents(filtre ? [] : jeux.filter((jeu) => !m.has(jeu.executable)));
    document.getElementById('resume-filtres').textContent = [
      tri.selectedOptions[0]?.textContent + (inverse() ? ' ↑' : ''),
      origine.value, favorisSeulement.checked ? 'favoris' : '',
    ].filter(Boolean).join(' · ');
    document.getElementById('premier-lancement').hidden = jeux.length > 0;
  };
  // In the background (coming back), the cards stay as they are until the
  // scan is done, and the player's place stays where it is.
  const actualiser = async (enFond = false) => {
    const bouton = document.querySelector('[data-action="actualiser"]');
    bouton.disabled = true;
    liste.setAttribute('aria-busy', 'true');
    if (!enFond) {
      document.body.classList.add('chargement');
      document.getElementById('etat').textContent = 'Recherche des jeux…';
    }
    try {
      const nouveaux = await catalogue(true);
      // A large library's reply took one long task to read: the page draws a
      // frame before sorting it, and another before showing it, so that it
      // scrolls and takes keys on the way.
      const grand = nouveaux.length > GRANDE_BIBLIOTHEQUE;
      if (grand) await apresImage(() => {});
      const ordre = tri.value + inverse();
      const suivant = grand ? trier(nouveaux, tri.value, inverse(), datesDesLancements()) : null;
      if (grand) await apresImage(() => {});
      jeux = nouveaux;
      trie = ordre === tri.value + inverse() ? suivant : null;  // a sort chosen meanwhile is sorted anew
      const place = enFond ? placeDansLaBibliotheque() : null;
      afficher();
      preparerRecherche(jeux);
      if (place) revenirA(place);
    } finally {
      bouton.disabled = false;
      liste.removeAttribute('aria-busy');
      document.body.classList.remove('chargement');
    }
    // How many scans the page has shown: what one behind it changed can be awaited.
    document.body.dataset.actualisations = String(Number(document.body.dataset.actualisations ?? 0) + 1);
  };

  document.getElementById('etat').after(premierLancement());
  brancherRecherche(recherche, afficher);
  brancherVolet(document.getElementById('bouton-filtres'), document.getElementById('panneau-filtres'));
  tri.addEventListener('change', () => {
    trie = null;
    afficher();
  });
  for (const champ of [origine, favorisSeulement]) champ.addEventListener('change', afficher);
  surAction('inverser', () => {
    montrerSens(!inverse());
    trie = null;
    afficher();
  });
  surAction('actualiser', () => actualiser());
  surEvenement(EVENEMENTS.catalogue, () => actualiser());
  surEvenement(EVENEMENTS.marques, () => {
    trie = null;  // a launch changes the order by last game played
    afficher();
  });
  window.addEventListener('pagehide', () => ecrireJson(sessionStorage, CLES.place, placeDansLaBibliotheque()));
  // Back from the engine's page cache the page is as it was left: the search
  // field gets its text again (an engine may empty it), and the catalogue is
  // refreshed behind.
  window.addEventListener('pageshow', (e) => {
    if (!e.persisted) return;
    const place = lireJson(sessionStorage, CLES.place, null);
    if (place && typeof place.recherche === 'string' && recherche.value !== place.recherche) {
      recherche.value = place.recherche;
      afficher();
    }
    apresImage(() => actualiser(true));
  });

  // At start and coming back, the last catalogue shows at once (with, coming
  // back, its search, sort and filters and the player's place); a scan
  // refreshes it behind.
  const memo = await dernierScan();
  const place = lireJson(sessionStorage, CLES.place, null);
  if (!memo) return actualiser();
  jeux = memo.map(jeuAffichable);
  trie = null;
  if (place && typeof place === 'object') {
    recherche.value = typeof place.recherche === 'string' ? place.recherche : '';
    if (estUnChoix(TRIS, place.tri)) tri.value = place.tri;
    origine.value = estUnChoix(ORIGINES, place.origine) ? place.origine : '';
    favorisSeulement.checked = place.favoris === true;
    montrerSens(place.inverse === true);
  }
  afficher();
  if (place && typeof place === 'object') revenirA(place);
  return apresImage(() => actualiser(true));
}

// Where the player is in the library: the grid's card in focus (or the
// first one in view) and how far from the top of the window it is, with the
// search, sort and filters. A card in focus in the recent row is not the
// grid's: the focus stays where it is.
function placeDansLaBibliotheque() {
  const cartesVues = [...document.querySelectorAll('.grille .carte')];
  const active = document.activeElement?.closest?.('.grille .carte');
  const reperee = active || cartesVues.find((c) => c.getBoundingClientRect().bottom > 0);
  return {
    executable: reperee ? reperee.dataset.executable : null,
    haut: reperee ? reperee.getBoundingClientRect().top : 0,
    focus: Boolean(active),
    recherche: document.getElementById('recherche').value,
    tri: document.getElementById('tri').value,
    origine: document.getElementById('origine').value,
    favoris: document.getElementById('favoris-seulement').checked,
    inverse: document.getElementById('sens').getAttribute('aria-pressed') === 'true',
  };
}

// Scrolls so that the card is where it was, and gives it the focus back.
function revenirA(place) {
  if (!grille) return;
  const carte = grille.amener(grille.indiceDe(place.executable), Number.isFinite(place.haut) ? place.haut : 0);
  if (carte && place.focus) carte.querySelector('.selection').focus({ preventScroll: true });
}

// `parties` one after the other, with `liaison` before the last and ", "
// between the others.
function enumeration(parties, liaison) {
  return parties.flatMap((partie, i) => [i === 0 ? '' : i === parties.length - 1 ? liaison : ', ', partie]);
}

// An empty library on first run: where Steam was looked for (as the window
// says the program looks for it, by system) and how to add a game.
function premierLancement() {
  const section = element('section', 'premier-lancement');
  section.id = 'premier-lancement';
  section.hidden = true;
  const { steam } = systeme();
  const code = (texte) => element('code', '', texte);
  const ou = sousWindows()
    ? [
      'KESTRAVON a cherché Steam dans le registre de Windows, clé ', code(steam.cle),
      ', valeur ', code(steam.valeur),
      ', et n’y a trouvé aucun jeu. Installez Steam et vos jeux, ou ajoutez-les à la main.',
    ]
    : [
      'KESTRAVON a cherché Steam dans le préfixe Wine (', ...enumeration(steam.prefixe_wine.map(code), ', ou '),
      ' s’il n’est pas défini), dans son registre ', code(steam.registre_wine), ', clé ', code(steam.cle),
      ', valeur ', code(steam.valeur), ', puis le Steam de Linux dans ',
      ...enumeration(steam.natif.map(({ chemin, paquet }) => {
        const dossier = element('span', '', paquet ? ` (version ${paquet})` : '');
        dossier.prepend(code(chemin));
        return dossier;
      }), ' et '),
      ', et n’a trouvé aucun jeu. Installez Steam et vos jeux, ou ajoutez-les à la main.',
    ];
  const texte = element('p');
  texte.append(...ou);
  const ajouter = element('button', 'bouton principal');
  ajouter.type = 'button';
  ajouter.append(icone('add'), element('span', '', 'Ajouter un jeu'));
  ajouter.dataset.action = 'ajouter';
  section.append(
    element('h2', '', 'Bienvenue dans KESTRAVON'),
    texte,
    element('p', '', fr`Pour ajouter un jeu, donnez son nom et le chemin de son exécutable : tapé, collé, `
      + 'ou rempli en déposant le fichier sur la fenêtre.'),
    ajouter);
  return section;
}
