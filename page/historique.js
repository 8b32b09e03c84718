// The history page.

import { element, ligneListe } from './dom.js';
import { catalogue, dateMontrable, datesDesLancements, dernierePartie, lienDetail } from './jeux.js';
import { historique } from './stockage.js';
import { dateFrancaise, datePartie, fr, tempsDeJeu } from './typographie.js';

// One list: the games played, by Steam's record or launched from here, the
// most recent first; launches of games the library no longer has keep the
// name they had.
export async function initHistorique() {
  const jeux = await catalogue(false);
  const dates = datesDesLancements();
  const connus = new Set(jeux.map((jeu) => jeu.executable));
  const lignes = jeux.filter((jeu) => dernierePartie(jeu, dates) > 0).map((jeu) => ({
    date: dernierePartie(jeu, dates), nom: jeu.nom, lien: lienDetail(jeu), suite: tempsDeJeu(jeu, dates.has(jeu.executable)),
  }));
  const vus = new Set();
  for (const l of historique()) {
    if (connus.has(l.executable) || vus.has(l.executable)) continue;
    vus.add(l.executable);
    const secondes = Number(l.date) / 1000;
    lignes.push({ date: dateMontrable(secondes) && secondes > 0 ? secondes : null, nom: String(l.nom ?? ''),
      lien: null, suite: 'n’est plus dans la bibliothèque' });
  }
  lignes.sort((a, b) => (b.date ?? 0) - (a.date ?? 0));
  document.getElementById('parties').replaceChildren(...(lignes.length
    ? lignes.map((l) => {
      const quand = l.date === null ? 'Date inconnue' : datePartie(l.date);
      const ligne = ligneListe(l.nom, `${quand} · ${l.suite}`, l.lien);
      if (l.date !== null) ligne.title = dateFrancaise(l.date);
      return ligne;
    })
    : [element('li', 'vide', fr`Aucune partie pour l'instant : ni Steam ni KESTRAVON n'ont lancé de jeu.`)]));
}
