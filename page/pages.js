// The launcher's pages, each known by its file's name (ui/<id>.html, whose
// body's data-page is the id): what its entry draws, and its place in the
// header's navigation (with its name and icon) and among the pages a
// controller's LB and RB go through.

import { initBibliotheque } from './bibliotheque.js';
import { initFavoris } from './favoris.js';
import { initDetail } from './fiche.js';
import { initHistorique } from './historique.js';
import { initMods } from './mods.js';
import { initReglages } from './reglages.js';

export const PAGES = [
  { id: 'index', entree: initBibliotheque, nom: 'Bibliothèque', icone: 'home', manette: true },
  { id: 'favorites', entree: initFavoris, nom: 'Favoris', icone: 'favorites', manette: true },
  { id: 'history', entree: initHistorique, nom: 'Historique', icone: 'history', manette: true },
  { id: 'mods', entree: initMods, nom: 'Mods', icone: 'dev' },
  { id: 'settings', entree: initReglages, nom: 'Réglages', icone: 'settings' },
  // A game's page is reached from its card.
  { id: 'game-detail', entree: initDetail },
];

export const PAGES_DE_LA_NAVIGATION = PAGES.filter((p) => p.nom);
export const PAGES_DE_LA_MANETTE = PAGES.filter((p) => p.manette).map((p) => p.id);
