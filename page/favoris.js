// The favourites page.

import { afficherGrille, nombreDeMasques } from './cartes.js';
import { EVENEMENTS, surEvenement } from './evenements.js';
import { catalogue } from './jeux.js';
import { favoris, masques } from './stockage.js';
import { fr } from './typographie.js';

export async function initFavoris() {
  const tous = await catalogue(false);
  const afficher = () => {
    const f = favoris();
    const m = masques();
    const jeux = tous.filter((jeu) => f.has(jeu.executable));
    afficherGrille(jeux.filter((jeu) => !m.has(jeu.executable)),
      fr`Aucun favori. Ajoutez-en par le menu « … » d'un jeu ou depuis sa fiche.`,
      nombreDeMasques(jeux.filter((jeu) => m.has(jeu.executable)).length));
  };
  surEvenement(EVENEMENTS.marques, afficher);
  afficher();
}
