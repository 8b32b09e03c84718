// The settings page, and the card size every page applies.

import { surAction } from './actions.js';
import { DENSITES, TRIS, remplirBoutonsRadio, remplirListe } from './choix.js';
import { annoncer, element, ligneListe } from './dom.js';
import { catalogue } from './jeux.js';
import { CLES, basculerMasque, garder, masques, reglages } from './stockage.js';
import { fr } from './typographie.js';

export function initReglages() {
  const formulaire = document.getElementById('reglages');
  const r = reglages();
  remplirBoutonsRadio(document.getElementById('choix-densite'), 'densite', DENSITES);
  remplirListe(formulaire.elements.tri, TRIS);
  formulaire.elements.densite.value = r.densite;
  formulaire.elements.tri.value = r.tri;
  formulaire.addEventListener('change', () => {
    garder(CLES.reglages, { densite: formulaire.elements.densite.value, tri: formulaire.elements.tri.value });
    appliquerDensite();
    annoncer('Réglages enregistrés.');
  });
  // Clearing asks for a second click within a few seconds.
  const effacement = (action, cle, fait) => {
    let libelle;
    let minuterie;
    surAction(action, (bouton) => {
      libelle ??= bouton.textContent;
      if (!bouton.classList.contains('a-confirmer')) {
        bouton.classList.add('a-confirmer');
        bouton.textContent = 'Confirmer l’effacement';
        minuterie = setTimeout(() => { bouton.classList.remove('a-confirmer'); bouton.textContent = libelle; }, 5000);
        return;
      }
      clearTimeout(minuterie);
      garder(cle, undefined);
      bouton.classList.remove('a-confirmer');
      bouton.textContent = libelle;
      annoncer(fait);
    });
  };
  effacement('effacer-historique', CLES.historique, 'Historique effacé.');
  effacement('effacer-favoris', CLES.favoris, 'Favoris effacés.');
  return montrerJeuxMasques();
}

// Hidden games, by name (or by path when the library no longer has them),
// each with a button to show it again.
async function montrerJeuxMasques() {
  const liste = document.getElementById('jeux-masques');
  // The catalogue only names hidden games: with none, no scan.
  const jeux = masques().size > 0 ? await catalogue(false) : [];
  const noms = new Map(jeux.map((jeu) => [jeu.executable, jeu.nom]));
  const afficher = () => {
    const m = [...masques()];
    liste.replaceChildren(...(m.length ? m.map((executable) => {
      const nom = noms.get(executable) ?? executable;
      const ligne = ligneListe(nom, noms.has(executable) ? executable : 'n’est plus dans la bibliothèque');
      const bouton = element('button', 'bouton', 'Afficher');
      bouton.type = 'button';
      bouton.setAttribute('aria-label', `Afficher ${nom} dans la bibliothèque`);
      bouton.dataset.action = 'afficher-jeu';
      bouton.dataset.executable = executable;
      ligne.append(bouton);
      return ligne;
    }) : [element('li', 'vide', fr`Aucun jeu masqué. Le menu « … » d'un jeu permet de le masquer.`)]));
  };
  surAction('afficher-jeu', (bouton) => {
    const executable = bouton.dataset.executable;
    basculerMasque(executable);
    annoncer(fr`« ${noms.get(executable) ?? executable} » est de nouveau dans la bibliothèque.`);
    afficher();
    liste.querySelector('button')?.focus();
  });
  afficher();
}

export function appliquerDensite() {
  document.body.dataset.densite = reglages().densite;
}
