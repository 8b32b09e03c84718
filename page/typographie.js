// French as the page writes it: thin spaces, isolated names, play time and dates.

import { heures } from './jeux.js';

// French typography for the page's own texts: a narrow no-break space before
// « : ; ! ? » and after «, the typographic apostrophe.
export const typographier = (texte) =>
  texte.replace(/ ([:;!?»])/g, '\u202F$1').replace(/« /g, '«\u202F').replaceAll("'", '’');

// A text of the page with values in it: only the literal parts change: a
// game's name or path put in the text is shown as it is, in a direction of
// its own (its bidi controls cannot reorder the sentence around it) and at
// most VALEUR_MAX characters long (a 100 KB name would fill the window).
const VALEUR_MAX = 200;

export function fr(litteraux, ...valeurs) {
  const isolee = (v) => {
    const texte = String(v);
    const bornee = texte.length > VALEUR_MAX ? `${texte.slice(0, VALEUR_MAX)}…` : texte;
    return `\u2068${bornee}\u2069`;  // FIRST STRONG ISOLATE … POP DIRECTIONAL ISOLATE
  };
  return litteraux.reduce((texte, l, i) => texte + typographier(l) + (i < valeurs.length ? isolee(valeurs[i]) : ''), '');
}

// A path with its bidi controls shown as what they are: "‹U+202E›" in
// place of a character that would show "exe.tfosorcim" as "microsoft.exe".
const CONTROLES_BIDI = /[\u061C\u200E\u200F\u202A-\u202E\u2066-\u2069]/gu;

export const controlesVisibles = (texte) => texte.replace(CONTROLES_BIDI,
  (c) => `‹U+${c.codePointAt(0).toString(16).toUpperCase().padStart(4, '0')}›`);

// Play time as a French reader writes it: "12,0 h", "1 000 h". The record's
// own text ("12.0h") is left as it is; this is only what the page shows.
const uneDecimale = new Intl.NumberFormat('fr-FR', { minimumFractionDigits: 1, maximumFractionDigits: 1 });

const sansDecimale = new Intl.NumberFormat('fr-FR', { maximumFractionDigits: 0 });

// `lanceIci`: this page started the game, and the record says nothing of
// it (a game added by hand has no play time): it was played, for a time
// the launcher does not measure.
export function tempsDeJeu(jeu, lanceIci = false) {
  const h = heures(jeu);
  if (h > 0) return `${(h >= 1000 ? sansDecimale : uneDecimale).format(h)}\u00A0h`;
  if (jeu.dernier_lancement > 0) return 'Moins de 0,1\u00A0h';
  return lanceIci ? 'Temps non mesuré' : 'Jamais joué';
}

export function dateFrancaise(secondes) {
  return new Date(secondes * 1000).toLocaleString('fr-FR', { dateStyle: 'long', timeStyle: 'short' });
}

// "aujourd'hui", "hier", "il y a 3 jours", "il y a 2 semaines"; the date
// itself beyond a month.
const relatif = new Intl.RelativeTimeFormat('fr', { numeric: 'auto' });

function dateRelative(secondes, maintenant) {
  const jour = (ms) => new Date(ms).setHours(0, 0, 0, 0);
  const jours = Math.max(0, Math.round((jour(maintenant) - jour(secondes * 1000)) / 86400000));
  const insecable = (texte) => texte.replace(/(\d) /g, '$1\u00A0');  // "3 jours" never split across lines
  if (jours < 7) return insecable(relatif.format(-jours, 'day'));
  if (jours < 31) return insecable(relatif.format(-Math.floor(jours / 7), 'week'));
  return null;
}

export function datePartie(secondes, maintenant = Date.now()) {
  return dateRelative(secondes, maintenant) ?? dateFrancaise(secondes);
}

// What a card says of a game this page started and that has no play time:
// "Lancé hier", "Lancé le 12 mars 2026".
export function lanceLe(secondes, maintenant = Date.now()) {
  const relative = dateRelative(secondes, maintenant);
  if (relative !== null) return `Lancé ${relative}`;
  return `Lancé le ${new Date(secondes * 1000).toLocaleDateString('fr-FR', { dateStyle: 'long' })}`;
}

// A drawn cover's initials: one mark for each of the name's first two words
// that have one, the first letter of a word or a short number (a sequel's
// "2"). A longer number is a year or a title's figure, not an initial:
// "Doom (2016)" is "D", "Warhammer 40,000: Dawn of War" is "WD"; a name of
// numbers only has its first digit.
export function initiales(nom) {
  const mots = nom.split(/\s+/).map((mot) => mot.replace(/[^\p{L}\p{N}]/gu, '')).filter(Boolean);
  const premier = (mot) => String.fromCodePoint(mot.codePointAt(0));  // a whole character, beyond U+FFFF too
  const marques = mots.map((mot) => (/^\p{L}/u.test(mot) ? premier(mot) : /^\p{N}{1,2}$/u.test(mot) && mot))
    .filter(Boolean);
  return (marques.length > 0 ? marques.slice(0, 2).join('') : mots.length > 0 ? premier(mots[0]) : '?').toUpperCase();
}
