// Keys and controller buttons as the command table names them, their names
// for players, and which of the table's rows a key or a button may run.
// Nothing here reads the page: the table is checked by Node on it.

const MODIFICATEURS = [['ctrlKey', 'Ctrl'], ['altKey', 'Alt'], ['shiftKey', 'Shift'], ['metaKey', 'Meta']];

// A key event's name in the table: its key, after the modifiers held
// ("Shift+F10", "Alt+ArrowLeft", "Ctrl++"). Shift is left out of a
// character's name, which already says it ("?" is Shift and "/" on one
// keyboard, Shift and "," on another).
export function nomDeTouche(e) {
  const caractere = [...e.key].length === 1;
  const tenus = MODIFICATEURS.filter(([champ, nom]) => e[champ] && !(caractere && nom === 'Shift'));
  return [...tenus.map(([, nom]) => `${nom}+`), e.key].join('');
}

const NOMS_DES_TOUCHES = {
  ' ': 'Espace', 'Enter': 'Entrée', 'Escape': 'Échap', 'Tab': 'Tab', 'Backspace': 'Retour arrière',
  'ArrowLeft': '←', 'ArrowRight': '→', 'ArrowUp': '↑', 'ArrowDown': '↓',
  'Home': 'Origine', 'End': 'Fin', 'PageUp': 'Pg. préc.', 'PageDown': 'Pg. suiv.',
  'ContextMenu': 'Menu', '-': '−',
};
const NOMS_DES_MODIFICATEURS = { Ctrl: 'Ctrl', Alt: 'Alt', Shift: 'Maj', Meta: 'Méta' };

// "Shift+F10" as a French keyboard shows it: "Maj + F10" (`joint` between
// the keys held together).
export function nommerTouche(touche, joint = ' + ') {
  const [, modificateurs, cle] = /^((?:(?:Ctrl|Alt|Shift|Meta)\+)*)(.+)$/.exec(touche);
  const tenus = modificateurs.split('+').filter(Boolean).map((m) => NOMS_DES_MODIFICATEURS[m]);
  return [...tenus, NOMS_DES_TOUCHES[cle] ?? cle].join(joint);
}

// A controller's buttons as their caps read, in the standard layout.
const NOMS_DES_BOUTONS = { START: 'Start', VUE: 'Vue' };
export const nommerBouton = (bouton) => NOMS_DES_BOUTONS[bouton] ?? bouton;

// The rows that may answer `geste` (a key's name, with `par` 'touches', or a
// button's, with 'boutons') where the contexts `tiennent` hold: the rows of
// each context in `ordre` that holds, in the table's order. The first whose
// action does not decline runs.
export function candidats(commandes, ordre, par, geste, tiennent) {
  return ordre.filter((contexte) => tiennent.has(contexte))
    .flatMap((contexte) => commandes.filter((c) => c.ou === contexte && c[par]?.includes(geste)));
}
