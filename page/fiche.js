// A game's page.

import { surAction } from './actions.js';
import { couverture } from './cartes.js';
import { cheminLisible } from './chemins.js';
import { annoncer } from './dom.js';
import { catalogue, datesDesLancements, dernierePartie, jeuAffichable } from './jeux.js';
import { jouer, ouvrirDossier } from './lancement.js';
import { dernierScan } from './programme.js';
import { CLES, basculerFavori, basculerMasque, favoris, lireJson, masques } from './stockage.js';
import { controlesVisibles, dateFrancaise, datePartie, fr, tempsDeJeu } from './typographie.js';

// "← Bibliothèque" goes back when the library is the page just before: it
// comes back from the engine's page cache as the player left it, at once,
// and the history gains no entry. Opened from elsewhere, the link loads it.
function brancherRetour() {
  const lien = document.querySelector('a.retour');
  let precedente = null;
  try {
    precedente = sessionStorage.getItem(CLES.precedente);
  } catch {
    return;  // storage refused: the link loads the library
  }
  lien?.addEventListener('click', (e) => {
    if (e.button !== 0 || e.ctrlKey || e.shiftKey || e.altKey || e.metaKey) return;
    if (history.length < 2 || precedente !== new URL(lien.href).pathname) return;
    e.preventDefault();
    history.back();
  });
}

// The record the game's page was opened with, when it is this game's.
function jeuDeLaNavigation(executable) {
  const jeu = lireJson(sessionStorage, CLES.fiche, null);
  return jeu && typeof jeu === 'object' && jeu.executable === executable ? jeuAffichable(jeu) : null;
}

// The game's page is drawn at once from the record its card showed; the last
// scan kept then says whether it changed since. Opened from elsewhere (an
// address, the history), the kept scan shows it, and only a game neither
// knows waits for a scan.
export async function initDetail() {
  brancherRetour();
  const executable = new URLSearchParams(location.search).get('executable') ?? '';
  const dans = (jeux) => jeux.find((jeu) => jeu.executable === executable);
  let jeu = jeuDeLaNavigation(executable);
  if (jeu) {
    montrerJeu(jeu);
    const brut = (await dernierScan())?.find((j) => j && j.executable === executable);
    const frais = brut && jeuAffichable(brut);
    if (frais && JSON.stringify(frais) !== JSON.stringify(jeu)) montrerJeu(jeu = frais);
  } else {
    jeu = dans(await catalogue(false)) ?? dans(await catalogue(true));
    if (!jeu) {
      document.getElementById('etat').textContent = 'Ce jeu n’est plus dans la bibliothèque.';
      return;
    }
    montrerJeu(jeu);
  }
  surAction('jouer', () => jouer(jeu));
  surAction('favori', () => montrerFavori(basculerFavori(jeu.executable)));
  surAction('dossier', () => ouvrirDossier(jeu));
  surAction('masquer', () => {
    const estMasque = basculerMasque(jeu.executable);
    montrerMasque(estMasque);
    annoncer(estMasque ? fr`« ${jeu.nom} » est masqué de la bibliothèque.`
      : fr`« ${jeu.nom} » est de nouveau dans la bibliothèque.`);
  });
}

function montrerFavori(estFavori) {
  const favori = document.querySelector('[data-action="favori"]');
  favori.setAttribute('aria-pressed', String(estFavori));
  favori.querySelector('.icone').src = `icons/${estFavori ? 'favorite_remove' : 'favorite_add'}.svg`;
  favori.querySelector('.libelle').textContent = estFavori ? 'Retirer des favoris' : 'Ajouter aux favoris';
}

function montrerMasque(estMasque) {
  const masquer = document.querySelector('[data-action="masquer"]');
  masquer.setAttribute('aria-pressed', String(estMasque));
  masquer.querySelector('.icone').src = `icons/${estMasque ? 'visibility' : 'visibility_off'}.svg`;
  masquer.querySelector('.libelle').textContent = estMasque ? 'Afficher dans la bibliothèque' : 'Masquer';
}

// Fills the page with the game's record; again when a fresher one comes.
function montrerJeu(jeu) {
  document.title = `${jeu.nom} · KESTRAVON`;
  document.getElementById('fiche-couverture').replaceChildren(couverture(jeu));
  document.getElementById('fiche-nom').textContent = jeu.nom;
  document.getElementById('fiche-origine').textContent = jeu.plateforme;
  const dates = datesDesLancements();
  document.getElementById('fiche-temps').textContent = tempsDeJeu(jeu, dates.has(jeu.executable));
  const derniere = dernierePartie(jeu, dates);
  const champ = document.getElementById('fiche-derniere');
  champ.textContent = derniere > 0 ? datePartie(derniere) : jeu.date_inconnue ? 'Inconnue' : 'Jamais';
  if (derniere > 0) champ.title = dateFrancaise(derniere); else champ.removeAttribute('title');
  document.getElementById('fiche-executable').textContent = controlesVisibles(cheminLisible(jeu.executable));
  montrerFavori(favoris().has(jeu.executable));
  montrerMasque(masques().has(jeu.executable));
  document.querySelector('[data-action="jouer"]').dataset.executable = jeu.executable;
  document.getElementById('fiche').hidden = false;
}
