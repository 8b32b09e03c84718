// What the program answers: its bridge and the texts of its answers that the page acts on.

export const api = () => window.kestravon.api;

// Where the window serves the covers the PC holds: followed by a Steam app
// id, that game's cover. None outside the launcher's window.
export const adresseDesCouvertures = () => window.kestravon?.couvertures;

// The program's own rules on the system the page runs on, as the window
// gives them: the Windows window or not, what Windows starts as a program,
// where Steam is looked for. Outside the launcher's window, none.
const AUCUN_SYSTEME = Object.freeze({
  windows: false,
  programmes: [],
  steam: { cle: '', valeur: '', prefixe_wine: [], registre_wine: '', natif: [] },
});
export const systeme = () => window.kestravon?.systeme ?? AUCUN_SYSTEME;

// The last catalogue a scan answered, which the window keeps for every page
// and every start; null when it keeps none (or outside the launcher's window).
export async function dernierScan() {
  try {
    const jeux = await window.kestravon.dernierScan();
    return Array.isArray(jeux) ? jeux : null;
  } catch {
    return null;
  }
}

// Whether the window's data folder still takes a write: the engine writes
// the page's storage to disk later, and on a full disk loses it without a
// word. Yes when nobody can tell (outside the launcher's window).
export async function placePourLesDonnees() {
  try {
    return await window.kestravon.placePourLesDonnees() !== false;
  } catch {
    return true;
  }
}

// The program's answers that the page acts on, word for word as the program
// gives them: every other text is shown as it comes.
export const REPONSES = Object.freeze({
  ok: 'OK',
  prefixeErreur: 'Erreur : ',  // before every failed launch's reason
  executableIntrouvable: 'Exécutable introuvable',
});

// The program explains a refusal of its own in sentences, the second saying
// what to do ("… 64 bits. Installez sa partie 32 bits : sudo apt …"); the
// system's own texts are one sentence, or none. Never longer than a few
// file names: the program writes them.
const LONGUEUR_MAX_EXPLICATION = 2000;

export function estUneExplication(raison) {
  return raison.length <= LONGUEUR_MAX_EXPLICATION && /[.!?] +\p{Lu}/u.test(raison);
}

// Why a launch failed: its answer without the "Erreur : " before it.
export function raisonDEchec(resultat) {
  const texte = String(resultat);
  return texte.startsWith(REPONSES.prefixeErreur) ? texte.slice(REPONSES.prefixeErreur.length) : texte;
}
