// A game's menu, opened from its card (« … » button, right click, Shift+F10).

import { annoncer } from './dom.js';
import { lienDetail } from './jeux.js';
import { jouer, ouvrirDossier } from './lancement.js';
import { ouvrirMenu } from './menu.js';
import { basculerFavori, basculerMasque, favoris } from './stockage.js';
import { fr } from './typographie.js';

// The card's menu: what a player does with a game without opening its page.
// Pages showing cards redraw them on "kestravon:marques" (a favourite or a
// hidden game changed).
export function ouvrirMenuDeJeu(jeu, position, origine) {
  const estFavori = favoris().has(jeu.executable);
  const marquer = (basculement, annonce) => () => {
    basculement(jeu.executable);
    annoncer(annonce);
    document.dispatchEvent(new CustomEvent('kestravon:marques'));
  };
  ouvrirMenu(`Actions pour ${jeu.nom}`, [
    { libelle: 'Jouer', action: () => jouer(jeu) },
    {
      libelle: estFavori ? 'Retirer des favoris' : 'Ajouter aux favoris',
      action: marquer(basculerFavori,
        estFavori ? fr`« ${jeu.nom} » n'est plus un favori.` : fr`« ${jeu.nom} » est un favori.`),
    },
    { libelle: 'Ouvrir le dossier', action: () => ouvrirDossier(jeu) },
    { libelle: 'Voir la fiche', action: () => { location.href = lienDetail(jeu); } },
    {
      libelle: 'Masquer',
      action: marquer(basculerMasque,
        fr`« ${jeu.nom} » est masqué. Pour le revoir : Réglages, Jeux masqués.`),
    },
  ], position, origine);
}
