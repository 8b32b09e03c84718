// The game records as the page uses them: the catalogue, search keys, sort
// orders, dates of play, a game's folder.

import { api, dernierScan } from './programme.js';
import { CLES, ecrireJson, historique } from './stockage.js';

// Search ignores letter case and accents, as players type: "epopee" finds
// "Épopée", "okami" finds "Ōkami", "oeuvre" finds "Œuvre".
const LIGATURES = { œ: 'oe', æ: 'ae', ß: 'ss', ø: 'o', ł: 'l', đ: 'd', ı: 'i' };

export function cleDeRecherche(texte) {
  return texte.normalize('NFKD').replace(/\p{M}/gu, '').toLocaleLowerCase('fr')
    .replace(/[œæßøłđı]/g, (c) => LIGATURES[c]);
}

// Each record's key is made once, not on every key press, and made ahead,
// once the list is shown, so that the first key press finds them ready.
const clesDeRecherche = new WeakMap();

export function nomCorrespond(jeu, mots) {
  if (!mots) return true;
  if (!clesDeRecherche.has(jeu)) clesDeRecherche.set(jeu, cleDeRecherche(jeu.nom));
  return clesDeRecherche.get(jeu).includes(mots);
}

// In slices, each a short task: a collector's 40,000 names at once would
// hold the page for a tenth of a second.
const TRANCHE_DE_RECHERCHE = 2000;

export function preparerRecherche(jeux) {
  let i = 0;
  const tranche = () => {
    for (const fin = Math.min(jeux.length, i + TRANCHE_DE_RECHERCHE); i < fin; ++i) nomCorrespond(jeux[i], ' ');
    if (i < jeux.length) setTimeout(tranche, 0);
  };
  setTimeout(tranche, 0);
}

// A last-played value in seconds that a date can show (1e308 cannot).
const SECONDES_MAX = 8.64e12;  // the last instant a JavaScript date holds

export const dateMontrable = (secondes) => Number.isFinite(secondes) && secondes >= 0 && secondes <= SECONDES_MAX;

// No game's name is longer: Steam's longest run to a few hundred
// characters. What a record holds beyond is not shown, searched or sorted,
// so that a hostile name of a megabyte costs the page no more than this.
export const NOM_MAX = 300;

function nomMontrable(nom) {
  if (nom.length <= NOM_MAX) return nom;
  // Never half a character: a pair of UTF-16 units stays whole or goes.
  const fin = /[\uD800-\uDBFF]/u.test(nom[NOM_MAX - 1]) ? NOM_MAX - 1 : NOM_MAX;
  return `${nom.slice(0, fin)}…`;
}

// A record as the page uses it, whatever the stored file held.
export function jeuAffichable(brut) {
  const texte = (v) => (typeof v === 'string' ? v : v == null ? '' : String(v));
  const jeu = brut && typeof brut === 'object' ? brut : {};
  const montrable = dateMontrable(jeu.dernier_lancement);
  return {
    nom: nomMontrable(texte(jeu.nom)),
    plateforme: texte(jeu.plateforme),
    executable: texte(jeu.executable),
    banniere: texte(jeu.banniere),
    temps_de_jeu: texte(jeu.temps_de_jeu) || '0h',
    dernier_lancement: montrable ? jeu.dernier_lancement : 0,
    // A value no date can show: the game page says so rather than "Jamais"
    // (also for a record already made here, as the game's page is given).
    date_inconnue: jeu.date_inconnue === true || (jeu.dernier_lancement != null && !montrable),
  };
}

// The catalogue: the last scan the window keeps when `forcer` is false and
// it keeps one, else a scan (which the window keeps for the next pages).
export async function catalogue(forcer) {
  if (!forcer) {
    const memo = await dernierScan();
    if (memo) return memo.map(jeuAffichable);
  }
  const jeux = await api().scanner_jeux_pc();
  // Versions before kept it in localStorage, whose room the player's own data needs.
  localStorage.removeItem(CLES.ancienCatalogue);
  return (Array.isArray(jeux) ? jeux : []).map(jeuAffichable);
}

export const heures = (jeu) => parseFloat(jeu.temps_de_jeu) || 0;

const comparateurNom = new Intl.Collator('fr', { sensitivity: 'base', numeric: true });

// Each sort has its natural order (A to Z, most recent, most played, the
// catalogue's); `inverse` turns it round. `dates`: this launcher's own last
// launch of each game (datesDesLancements), which "most recent" counts too.
export function trier(jeux, tri, inverse = false, dates = new Map()) {
  const copie = [...jeux];
  if (tri === 'nom') copie.sort((a, b) => comparateurNom.compare(a.nom, b.nom));
  if (tri === 'recent') copie.sort((a, b) => dernierePartie(b, dates) - dernierePartie(a, dates));
  if (tri === 'temps') copie.sort((a, b) => heures(b) - heures(a));
  return inverse ? copie.reverse() : copie;  // 'catalogue': the scan's own order
}

// One last-played date per game, in seconds: Steam's record or the
// launcher's own last launch of it, whichever is later.
export function datesDesLancements() {
  const dates = new Map();
  for (const l of historique()) {
    const secondes = Number(l.date) / 1000;
    if (dateMontrable(secondes) && secondes > (dates.get(l.executable) ?? 0)) dates.set(l.executable, secondes);
  }
  return dates;
}

export const dernierePartie = (jeu, dates) => Math.max(jeu.dernier_lancement, dates.get(jeu.executable) ?? 0);

// The folder that holds the executable: the desktop opens it.
// The game's own folder: for a Steam game the one under steamapps\common\,
// whichever of its subfolders holds the executable (The Witcher 3, not
// The Witcher 3\bin\x64); else the executable's folder. null when the path
// has no folder part: opening the path itself would start the game.
export function dossierDuJeu(executable) {
  const steam = /[\\/]steamapps[\\/]common[\\/][^\\/]+(?=[\\/])/i.exec(executable);
  if (steam) return executable.slice(0, steam.index + steam[0].length);
  const fin = Math.max(executable.lastIndexOf('\\'), executable.lastIndexOf('/'));
  if (fin < 0) return null;
  return fin === 0 || executable[fin - 1] === ':' ? executable.slice(0, fin + 1) : executable.slice(0, fin);
}

export const lienDetail = (jeu) => `game-detail.html?executable=${encodeURIComponent(jeu.executable)}`;

// Opens the game's page with the record the card shows: it is drawn from it
// at once, before any catalogue is read.
export function ouvrirFiche(jeu) {
  ecrireJson(sessionStorage, CLES.fiche, jeu);
  location.href = lienDetail(jeu);
}
