// Small helpers for the page's elements: elements and icons, messages to the
// player, dialogs, list rows, search fields.

export function element(balise, classe, texte) {
  const e = document.createElement(balise);
  if (classe) e.className = classe;
  if (texte !== undefined) e.textContent = texte;
  return e;
}

// Icons are images: the page's files are not allowed to be fetched as CSS masks.
export function icone(nom) {
  const i = element('img', 'icone');
  i.src = `icons/${nom}.svg`;
  i.alt = '';
  i.setAttribute('aria-hidden', 'true');
  return i;
}

let minuterieAnnonce;

// News go by after a few seconds; an error stays, in an alert of its own,
// until the player dismisses it (its button, or Escape).
export function annoncer(texte, erreur = false, duree = 3000) {
  if (erreur) return alerter(texte);
  const annonce = document.getElementById('annonce');
  annonce.textContent = texte;
  annonce.hidden = false;
  clearTimeout(minuterieAnnonce);
  minuterieAnnonce = setTimeout(() => { annonce.hidden = true; }, duree);
}

function alerter(texte) {
  let alerte = document.getElementById('alerte');
  if (!alerte) {
    alerte = element('div', 'annonce erreur alerte');
    alerte.id = 'alerte';
    alerte.setAttribute('role', 'alert');
    const fermer = element('button', 'fermer-alerte', '×');
    fermer.type = 'button';
    fermer.setAttribute('aria-label', 'Fermer le message');
    fermer.dataset.action = 'fermer-alerte';
    alerte.append(element('p', 'texte-alerte'), fermer);
    document.body.append(alerte);
  }
  alerte.querySelector('.texte-alerte').textContent = texte;
  alerte.hidden = false;
}

// Search as you type (Escape, in the command table, clears the field).
export function brancherRecherche(recherche, afficher) {
  recherche.addEventListener('input', afficher);
}

export function effacerLaRecherche(recherche) {
  if (recherche.value === '') return false;
  recherche.value = '';
  recherche.dispatchEvent(new Event('input'));
  return true;
}

const fermetures = new Map();  // an open panel's element around it → what closes it

// The element around `cible` whose panel is shown, if any.
export const voletOuvertAutourDe = (cible) => [...fermetures.keys()].find((v) => v.contains(cible)) ?? null;

export const fermerVolet = (volet) => fermetures.get(volet)?.();

// A button that shows the panel under it, or hides it; Escape (back to the
// button, in the command table), a click elsewhere and the focus moving on
// close it.
export function brancherVolet(bouton, panneau) {
  const volet = bouton.parentElement;
  const montrer = (oui) => {
    panneau.hidden = !oui;
    bouton.setAttribute('aria-expanded', String(oui));
    if (oui) {
      fermetures.set(volet, () => {
        montrer(false);
        bouton.focus();
      });
    } else {
      fermetures.delete(volet);
    }
  };
  bouton.addEventListener('click', () => montrer(panneau.hidden));
  // To another element of the page only: a list's drop-down, drawn by the
  // toolkit, takes the focus out of the page while the player chooses.
  volet.addEventListener('focusout', (e) => {
    if (e.relatedTarget && !volet.contains(e.relatedTarget)) montrer(false);
  });
  document.addEventListener('pointerdown', (e) => { if (!volet.contains(e.target)) montrer(false); });
}

export function ligneListe(titre, sousTitre, lien) {
  const li = element('li', 'ligne');
  const nom = lien ? element('a', 'nom', titre) : element('span', 'nom', titre);
  if (lien) nom.href = lien;
  li.append(nom, element('span', 'details', sousTitre));
  return li;
}

export function dialogue(id, titre) {
  const d = element('dialog', 'dialogue');
  d.id = id;
  d.setAttribute('aria-labelledby', `${id}-titre`);
  const h = element('h2', '', titre);
  h.id = `${id}-titre`;
  d.append(h);
  document.body.append(d);
  return d;
}
