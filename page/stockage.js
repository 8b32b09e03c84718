// What the page keeps itself, in localStorage: settings, favourites, hidden
// games, history (the window keeps the last catalogue).

import { DENSITES, TRIS, estUnChoix } from './choix.js';
import { annoncer } from './dom.js';
import { placePourLesDonnees } from './programme.js';

export const CLES = {
  ancienCatalogue: 'kestravon.catalogue',  // the last scan, where versions before kept it
  fiche: 'kestravon.fiche',  // sessionStorage: the record the game's page was opened with
  place: 'kestravon.place',  // sessionStorage: where the player was in the library, to come back to
  precedente: 'kestravon.precedente',  // sessionStorage: the path of the page shown before this one
  favoris: 'kestravon.favoris',
  masques: 'kestravon.masques',  // hidden from the library; the stored records are never touched
  historique: 'kestravon.historique',
  reglages: 'kestravon.reglages',
  manette: 'kestravon.manette',  // the controller's buttons were shown once
};

const HISTORIQUE_MAX = 200;

export function lireJson(stockage, cle, defaut) {
  try {
    const valeur = JSON.parse(stockage.getItem(cle));
    return valeur ?? defaut;
  } catch (e) {
    return defaut;
  }
}

export function ecrireJson(stockage, cle, valeur) {
  try {
    stockage.setItem(cle, JSON.stringify(valeur));
    return true;
  } catch (e) {
    // Storage full or refused: the page works on without it.
    return false;
  }
}

const TEXTE_DISQUE_PLEIN = 'Le disque est plein : ce changement sera perdu à la fermeture du lanceur. '
  + 'Libérez de la place sur le disque, puis refaites-le.';

// What the player changed (a favourite, a hidden game, a setting, a list
// cleared), kept; when it will not last, the player is told, as for a game
// added by hand. `valeur` undefined removes the key.
export function garder(cle, valeur) {
  let ecrit = true;
  if (valeur === undefined) localStorage.removeItem(cle); else ecrit = ecrireJson(localStorage, cle, valeur);
  direPerduSiDisquePlein(ecrit);
}

async function direPerduSiDisquePlein(ecrit) {
  if (ecrit && await placePourLesDonnees()) return;
  annoncer(TEXTE_DISQUE_PLEIN, true);
}

export function reglages() {
  const r = lireJson(localStorage, CLES.reglages, {});
  return {
    densite: estUnChoix(DENSITES, r.densite) ? r.densite : 'normale',
    tri: estUnChoix(TRIS, r.tri) ? r.tri : 'nom',
  };
}

// Favourites and hidden games: sets of executables kept by the page.
function ensemble(cle) {
  const liste = lireJson(localStorage, cle, []);
  return new Set(Array.isArray(liste) ? liste.filter((e) => typeof e === 'string') : []);
}

function basculer(cle, executable) {
  const e = ensemble(cle);
  if (e.has(executable)) e.delete(executable); else e.add(executable);
  garder(cle, [...e]);
  return e.has(executable);
}

export const favoris = () => ensemble(CLES.favoris);

export const basculerFavori = (executable) => basculer(CLES.favoris, executable);

export const masques = () => ensemble(CLES.masques);

export const basculerMasque = (executable) => basculer(CLES.masques, executable);

export function historique() {
  const liste = lireJson(localStorage, CLES.historique, []);
  return Array.isArray(liste) ? liste.filter((e) => e && typeof e.executable === 'string') : [];
}

export function noterLancement(jeu) {
  const liste = historique();
  liste.unshift({ executable: jeu.executable, nom: jeu.nom, date: Date.now() });
  ecrireJson(localStorage, CLES.historique, liste.slice(0, HISTORIQUE_MAX));
}
