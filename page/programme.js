// What the program answers: its bridge and the texts of its answers that the page acts on.

export const api = () => window.kestravon.api;

// The program's answers that the page acts on, word for word as the program
// gives them: every other text is shown as it comes.
export const REPONSES = Object.freeze({
  ok: 'OK',
  prefixeErreur: 'Erreur : ',  // before every failed launch's reason
  executableIntrouvable: 'Exécutable introuvable',
});

// Why a launch failed: its answer without the "Erreur : " before it.
export function raisonDEchec(resultat) {
  const texte = String(resultat);
  return texte.startsWith(REPONSES.prefixeErreur) ? texte.slice(REPONSES.prefixeErreur.length) : texte;
}
