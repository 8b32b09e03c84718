// The add form, filled by hand or by dropping a game's file on the window.

import { annoncer, dialogue, element } from './dom.js';
import { EVENEMENTS, signaler } from './evenements.js';
import { catalogue, jeuAffichable } from './jeux.js';
import { REPONSES, api, systeme } from './programme.js';
import { fr } from './typographie.js';

const estUnProgrammeWindows = (chemin) => {
  const bas = chemin.toLowerCase();
  return systeme().programmes.some((extension) => bas.endsWith(extension));
};

export function ouvrirAjout(cheminDepose) {
  const d = document.getElementById('ajout') ?? (() => {
    const nouveau = dialogue('ajout', 'Ajouter un jeu');
    const formulaire = element('form', 'formulaire');
    formulaire.method = 'dialog';
    const champ = (nom, libelle, indication) => {
      const label = element('label', '', libelle);
      const input = element('input');
      input.name = nom;
      input.autocomplete = 'off';
      input.spellcheck = false;
      input.placeholder = indication;
      label.append(input);
      return label;
    };
    const message = element('p', 'message-erreur');
    message.setAttribute('role', 'alert');
    const actions = element('div', 'fiche-actions');
    const annuler = element('button', 'bouton', 'Annuler');
    annuler.type = 'button';
    annuler.dataset.action = 'fermer-dialogue';
    const valider = element('button', 'bouton principal', 'Ajouter');
    valider.type = 'submit';
    actions.append(annuler, valider);
    // Examples that read as examples, never as values already typed.
    formulaire.append(champ('nom', 'Nom du jeu', fr`Ex. : Mon jeu`),
      champ('chemin', 'Chemin de l’exécutable', fr`Ex. : C:\\Jeux\\MonJeu\\jeu.exe`),
      element('p', 'aide', 'Vous pouvez aussi déposer le fichier du jeu sur la fenêtre.'), message, actions);
    // The error names its field: marked, focused, and cleared once edited.
    const refuser = (texte, champFautif) => {
      message.textContent = texte;
      for (const input of formulaire.querySelectorAll('input')) input.removeAttribute('aria-invalid');
      if (champFautif) {
        champFautif.setAttribute('aria-invalid', 'true');
        champFautif.focus();
      }
    };
    formulaire.addEventListener('input', (e) => {
      e.target.removeAttribute('aria-invalid');
      if (e.target.name !== 'chemin') return;
      delete formulaire.dataset.confirme;
      valider.textContent = 'Ajouter';
    });
    formulaire.addEventListener('submit', async (e) => {
      e.preventDefault();
      const { nom, chemin } = formulaire.elements;
      if (!nom.value.trim()) return refuser('Donnez un nom au jeu.', nom);
      if (!chemin.value.trim()) return refuser('Indiquez le chemin de l’exécutable du jeu.', chemin);
      // The add takes any file or folder; a player rarely means one that is not a program.
      if (!estUnProgrammeWindows(chemin.value.trim()) && formulaire.dataset.confirme !== chemin.value) {
        formulaire.dataset.confirme = chemin.value;
        valider.textContent = 'Ajouter quand même';
        return refuser(fr`Ce chemin n'est pas celui d'un programme Windows (${systeme().programmes.join(', ')}) : `
          + fr`KESTRAVON l'ouvrira avec le programme associé. Cliquez sur « Ajouter quand même » pour confirmer.`, chemin);
      }
      valider.disabled = true;
      try {
        const connus = await catalogue(false);
        const resultat = await api().ajouter_jeu_manuel(nom.value, chemin.value);
        if (resultat && resultat.succes) {
          const jeu = jeuAffichable(resultat.jeu);
          // A stored executable answers success with the stored record: nothing was added.
          const existant = connus.find((j) => j.executable === jeu.executable);
          if (existant) return refuser(fr`Ce jeu est déjà dans la bibliothèque : « ${existant.nom} ».`, chemin);
          nouveau.close();
          formulaire.reset();
          delete formulaire.dataset.confirme;
          valider.textContent = 'Ajouter';
          const ajoute = fr`« ${jeu.nom} » a été ajouté.`;
          // The stored list could not be read and was set aside: the player must know where it went.
          if (typeof resultat.message === 'string') annoncer(`${ajoute} ${resultat.message}`, true);
          else annoncer(ajoute);
          signaler(EVENEMENTS.catalogue);
        } else {
          const texte = String(resultat && resultat.message);
          if (texte === REPONSES.executableIntrouvable) {
            refuser(fr`Exécutable introuvable : aucun fichier n'est à ce chemin. Vérifiez-le, ou déposez le fichier `
              + 'du jeu sur la fenêtre.', chemin);
          } else {
            refuser(texte, null);
          }
        }
      } finally {
        valider.disabled = false;
      }
    });
    nouveau.append(formulaire);
    return nouveau;
  })();
  d.querySelector('.message-erreur').textContent = '';
  for (const input of d.querySelectorAll('input')) input.removeAttribute('aria-invalid');
  if (cheminDepose) d.querySelector('input[name="chemin"]').value = cheminDepose;
  if (!d.open) d.showModal();
  d.querySelector('input[name="nom"]').focus();
}

// A file dropped on the window: its path fills the add form.
function cheminDepuisUri(uri) {
  if (!uri.startsWith('file://')) return '';
  let chemin = decodeURIComponent(uri.slice('file://'.length).replace(/^localhost/, ''));
  if (/^\/[A-Za-z]:/.test(chemin)) chemin = chemin.slice(1).replaceAll('/', '\\');
  return chemin;
}

export function initDepot() {
  window.addEventListener('dragover', (e) => e.preventDefault());
  window.addEventListener('drop', (e) => {
    e.preventDefault();
    const uri = (e.dataTransfer.getData('text/uri-list') || '').split(/\r?\n/).find((l) => l && !l.startsWith('#'));
    const chemin = uri ? cheminDepuisUri(uri.trim()) : '';
    if (chemin) ouvrirAjout(chemin); else annoncer('Déposez le fichier d’un jeu pour l’ajouter.', true);
  });
}
