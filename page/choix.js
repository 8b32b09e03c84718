// The lists of choices the pages offer, each defined once: the library's and
// the settings' fields are built from them, and what the page kept is
// checked against them.
import { element } from './dom.js';

// Each sort's natural order is its first (A to Z, most recent, most played).
export const TRIS = [
  { valeur: 'nom', libelle: 'Nom' },
  { valeur: 'recent', libelle: 'Dernière partie' },
  { valeur: 'temps', libelle: 'Temps de jeu' },
  { valeur: 'catalogue', libelle: 'Steam, puis ajoutés à la main' },
];

// Values of the records' "plateforme"; '' for all of them.
export const ORIGINES = [
  { valeur: '', libelle: 'Toutes' },
  { valeur: 'Steam', libelle: 'Steam' },
  { valeur: 'Personnalisé', libelle: 'Personnalisé' },
];

export const DENSITES = [
  { valeur: 'compacte', libelle: 'Petites' },
  { valeur: 'normale', libelle: 'Moyennes' },
  { valeur: 'large', libelle: 'Grandes' },
];

// True when `valeur` is one of the list's.
export const estUnChoix = (choix, valeur) => choix.some((c) => c.valeur === valeur);

// The options of a <select>.
export function remplirListe(select, choix) {
  select.replaceChildren(...choix.map(({ valeur, libelle }) => {
    const option = element('option', '', libelle);
    option.value = valeur;
    return option;
  }));
}

// Radio buttons named `nom`, one per choice, in `conteneur`.
export function remplirBoutonsRadio(conteneur, nom, choix) {
  conteneur.replaceChildren(...choix.map(({ valeur, libelle }) => {
    const label = element('label', 'case');
    const radio = element('input');
    radio.type = 'radio';
    radio.name = nom;
    radio.value = valeur;
    label.append(radio, ` ${libelle}`);
    return label;
  }));
}
