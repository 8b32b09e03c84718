// The page's entry, bundled into ui/scripts/app.js, which every page loads:
// what every page sets up, then the entry of the page shown (its body's
// data-page). Everything the program knows comes through
// window.kestravon.api; favourites, history and settings are the page's own,
// kept in localStorage. Record data is only ever set as text or as a
// property, never as markup.

import { surAction, brancherActions } from './actions.js';
import { initDepot, ouvrirAjout } from './ajout.js';
import { brancherCartes } from './cartes.js';
import { basculerVueCanape, initCanape } from './canape.js';
import { initCommandes, ouvrirRaccourcis } from './commandes.js';
import { viserLesJeux } from './deplacements.js';
import { annoncer } from './dom.js';
import { initEntete } from './entete.js';
import { EVENEMENTS, surEvenement } from './evenements.js';
import { initManette } from './manette.js';
import { initMenu } from './menu.js';
import { PAGES } from './pages.js';
import { appliquerDensite } from './reglages.js';
import { CLES } from './stockage.js';
import { fr } from './typographie.js';

// What the buttons that every page may show do.
const ACTIONS_COMMUNES = {
  'ajouter': () => ouvrirAjout(''),
  'raccourcis': () => ouvrirRaccourcis(),
  'vue-canape': () => basculerVueCanape(),
  'fermer-dialogue': (bouton) => bouton.closest('dialog').close(),
  'fermer-alerte': (bouton) => { bouton.closest('.alerte').hidden = true; },
  // The skip link to the games goes to the card that holds their Tab stop.
  'aller-aux-jeux': (lien, e) => { if (viserLesJeux()) e.preventDefault(); },
};

function initPage() {
  const page = document.body.dataset.page;
  brancherActions();
  for (const [nom, faire] of Object.entries(ACTIONS_COMMUNES)) surAction(nom, faire);
  brancherCartes();
  initMenu();
  appliquerDensite();
  initEntete(page);
  initCommandes();
  initManette();
  initCanape();
  initDepot();
  // The next page knows which one it came from (the game page's
  // "← Bibliothèque" goes back to the library rather than load it again).
  window.addEventListener('pagehide', () => {
    try {
      sessionStorage.setItem(CLES.precedente, location.pathname);
    } catch {
      // storage refused: the link loads the page
    }
  });
  // Pages other than the library show a fresh catalogue after an add.
  if (page !== 'index') surEvenement(EVENEMENTS.catalogue, () => location.reload());
  // The body says when the page has drawn what it shows (or failed to).
  Promise.resolve()
    .then(() => PAGES.find((p) => p.id === page)?.entree())
    .catch((erreur) => annoncer(fr`Erreur : ${(erreur && erreur.message) || erreur}`, true))
    .finally(() => { document.body.dataset.etat = 'prete'; });
}

initPage();
