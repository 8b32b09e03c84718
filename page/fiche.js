// A game's page.

import { surAction } from './actions.js';
import { couverture } from './cartes.js';
import { cheminLisible } from './chemins.js';
import { annoncer } from './dom.js';
import { catalogue, datesDesLancements, dernierePartie } from './jeux.js';
import { jouer, ouvrirDossier } from './lancement.js';
import { CLES, basculerFavori, basculerMasque, favoris, masques } from './stockage.js';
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

export async function initDetail() {
  brancherRetour();
  const executable = new URLSearchParams(location.search).get('executable') ?? '';
  const chercher = async (forcer) => (await catalogue(forcer)).find((jeu) => jeu.executable === executable);
  const jeu = (await chercher(false)) ?? (await chercher(true));
  if (!jeu) {
    document.getElementById('etat').textContent = 'Ce jeu n’est plus dans la bibliothèque.';
    return;
  }
  document.title = `${jeu.nom} · KESTRAVON`;
  document.getElementById('fiche-couverture').append(couverture(jeu));
  document.getElementById('fiche-nom').textContent = jeu.nom;
  document.getElementById('fiche-origine').textContent = jeu.plateforme;
  const dates = datesDesLancements();
  document.getElementById('fiche-temps').textContent = tempsDeJeu(jeu, dates.has(jeu.executable));
  const derniere = dernierePartie(jeu, dates);
  document.getElementById('fiche-derniere').textContent =
    derniere > 0 ? datePartie(derniere) : jeu.date_inconnue ? 'Inconnue' : 'Jamais';
  if (derniere > 0) document.getElementById('fiche-derniere').title = dateFrancaise(derniere);
  document.getElementById('fiche-executable').textContent = controlesVisibles(cheminLisible(jeu.executable));
  document.getElementById('fiche').hidden = false;

  const favori = document.querySelector('[data-action="favori"]');
  const masquer = document.querySelector('[data-action="masquer"]');
  const montrerFavori = (estFavori) => {
    favori.setAttribute('aria-pressed', String(estFavori));
    favori.querySelector('.icone').src = `icons/${estFavori ? 'favorite_remove' : 'favorite_add'}.svg`;
    favori.querySelector('.libelle').textContent = estFavori ? 'Retirer des favoris' : 'Ajouter aux favoris';
  };
  const montrerMasque = (estMasque) => {
    masquer.setAttribute('aria-pressed', String(estMasque));
    masquer.querySelector('.icone').src = `icons/${estMasque ? 'visibility' : 'visibility_off'}.svg`;
    masquer.querySelector('.libelle').textContent = estMasque ? 'Afficher dans la bibliothèque' : 'Masquer';
  };
  montrerFavori(favoris().has(jeu.executable));
  montrerMasque(masques().has(jeu.executable));
  document.querySelector('[data-action="jouer"]').dataset.executable = jeu.executable;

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
