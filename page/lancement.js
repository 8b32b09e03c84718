// Playing a game and opening its folder, with what the player is told.

import { annoncer } from './dom.js';
import { EVENEMENTS, signaler } from './evenements.js';
import { dossierDuJeu } from './jeux.js';
import { REPONSES, api, estUneExplication, raisonDEchec } from './programme.js';
import { noterLancement } from './stockage.js';
import { fr } from './typographie.js';

// A failed launch names the game and says what to do next. The program's
// own explanation (the 32-bit Wine's, Steam's absence, ...) already says it,
// to its last word: a command to type is never cut. A bare system text gets
// the usual advice, and is bounded like any value put in a sentence.
export function expliquerEchecLancement(jeu, resultat) {
  const raison = raisonDEchec(resultat);
  if (raison === REPONSES.executableIntrouvable) {
    return fr`« ${jeu.nom} » ne peut pas être lancé : son exécutable est introuvable (${jeu.executable}). `
      + 'S’il a été déplacé ou réinstallé ailleurs, ajoutez de nouveau le jeu avec son nouveau chemin.';
  }
  if (estUneExplication(raison)) return fr`« ${jeu.nom} » ne peut pas être lancé : ` + raison;
  return fr`« ${jeu.nom} » ne peut pas être lancé : ${raison}. Vérifiez qu'un programme sait ouvrir ce fichier `
    + fr`(sous Linux, Wine pour les jeux Windows : voir « Lancer un jeu sous Linux » dans le README de KESTRAVON).`;
}

// A launch in flight, and the few seconds after it, ignore further launches
// of the same game: a double-click or an impatient second press starts it once.
const DUREE_GARDE_LANCEMENT = 3000;

export const lancements = new Set();

function montrerLancement(executable, enCours) {
  for (const carte of document.querySelectorAll('.carte')) {
    if (carte.dataset.executable !== executable) continue;
    carte.classList.toggle('lancement', enCours);
    carte.querySelector('.jouer .libelle').textContent = enCours ? 'Lancement…' : 'Jouer';
  }
  const fiche = document.querySelector('[data-action="jouer"]');
  if (fiche && fiche.dataset.executable === executable) {
    fiche.disabled = enCours;
    fiche.querySelector('.libelle').textContent = enCours ? 'Lancement…' : 'Jouer';
  }
}

export async function jouer(jeu) {
  if (lancements.has(jeu.executable)) return null;
  lancements.add(jeu.executable);
  montrerLancement(jeu.executable, true);
  try {
    const resultat = await api().lancer_jeu(jeu.executable);
    if (resultat === REPONSES.ok) {
      noterLancement(jeu);
      signaler(EVENEMENTS.marques);
      annoncer(fr`« ${jeu.nom} » est lancé.`);
    } else {
      annoncer(expliquerEchecLancement(jeu, resultat), true);
    }
    return resultat;
  } finally {
    setTimeout(() => {
      lancements.delete(jeu.executable);
      montrerLancement(jeu.executable, false);
    }, DUREE_GARDE_LANCEMENT);
  }
}

export async function ouvrirDossier(jeu) {
  const dossier = dossierDuJeu(jeu.executable);
  if (dossier === null) {
    annoncer(fr`Le dossier de « ${jeu.nom} » est inconnu : son chemin « ${jeu.executable} » ne nomme aucun dossier.`, true);
    return null;
  }
  const resultat = await api().lancer_jeu(dossier);
  if (resultat === REPONSES.ok) {
    annoncer(fr`Dossier de « ${jeu.nom} » ouvert.`);
  } else {
    annoncer(fr`Le dossier de « ${jeu.nom} » (${dossier}) ne s'ouvre pas : ${raisonDEchec(resultat)}.`,
      true);
  }
  return resultat;
}
