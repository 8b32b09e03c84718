// A game's menu, opened from its card (« … » button, right click, Shift+F10).

import { annoncer } from './dom.js';
import { EVENEMENTS, signaler } from './evenements.js';
import { ouvrirFiche } from './jeux.js';
import { jouer, ouvrirDossier } from './lancement.js';
import { ouvrirMenu } from './menu.js';
import { basculerFavori, basculerMasque, favoris } from './stockage.js';
import { fr } from './typographie.js';

// The card's menu: what a player does with a game without opening its page.
// Pages showing cards redraw them on EVENEMENTS.marques (a favourite or a
// hidden game changed).
function marquer(jeu, basculement, annonce) {
  basculement(jeu.executable);
  annoncer(annonce);
  signaler(EVENEMENTS.marques);
}

export function basculerFavoriDe(jeu) {
  marquer(jeu, basculerFavori, favoris().has(jeu.executable)
    ? fr`« ${jeu.nom} » n'est plus un favori.` : fr`« ${jeu.nom} » est un favori.`);
}

export function ouvrirMenuDeJeu(jeu, position, origine) {
  ouvrirMenu(`Actions pour ${jeu.nom}`, [
    { libelle: 'Jouer', action: () => jouer(jeu) },
    {
      libelle: favoris().has(jeu.executable) ? 'Retirer des favoris' : 'Ajouter aux favoris',
      action: () => basculerFavoriDe(jeu),
    },
    { libelle: 'Ouvrir le dossier', action: () => ouvrirDossier(jeu) },
    { libelle: 'Voir la fiche', action: () => ouvrirFiche(jeu) },
    {
      libelle: 'Masquer',
      action: () => marquer(jeu, basculerMasque,
        fr`« ${jeu.nom} » est masqué. Pour le revoir : Réglages, Jeux masqués.`),
    },
  ], position, origine);
}
