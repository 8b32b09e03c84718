// The mods page: each game's folder.

import { surAction } from './actions.js';
import { cheminLisible } from './chemins.js';
import { brancherRecherche, element, icone, ligneListe } from './dom.js';
import { catalogue, cleDeRecherche, dossierDuJeu, nomCorrespond } from './jeux.js';
import { ouvrirDossier } from './lancement.js';

export async function initMods() {
  const recherche = document.getElementById('recherche');
  const jeux = await catalogue(false);
  const parExecutable = new Map(jeux.map((jeu) => [jeu.executable, jeu]));
  surAction('dossier', (bouton) => ouvrirDossier(parExecutable.get(bouton.dataset.executable)));
  const afficher = () => {
    const mots = cleDeRecherche(recherche.value.trim());
    const visibles = jeux.filter((jeu) => nomCorrespond(jeu, mots));
    document.getElementById('mods').replaceChildren(...visibles.map((jeu) => {
      const li = ligneListe(jeu.nom, cheminLisible(dossierDuJeu(jeu.executable) ?? jeu.executable));
      const bouton = element('button', 'bouton');
      bouton.type = 'button';
      bouton.append(icone('open_in_app'), 'Ouvrir le dossier');
      bouton.setAttribute('aria-label', `Ouvrir le dossier de ${jeu.nom}`);
      bouton.dataset.action = 'dossier';
      bouton.dataset.executable = jeu.executable;
      li.append(bouton);
      return li;
    }));
    document.getElementById('etat').textContent = visibles.length ? '' : 'Aucun jeu.';
  };
  brancherRecherche(recherche, afficher);
  afficher();
}
