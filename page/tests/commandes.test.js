// The command table that keys and the controller share: its rows are well
// formed, the innermost context answers first, and the help texts are
// written from it.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { COMMANDES, ORDRE_DES_CONTEXTES, aideDeLaManette, aideDesCartes, aideDuCanape } from '../commandes.js';
import { BOUTONS } from '../manette.js';
import { candidats, nomDeTouche, nommerTouche } from '../touches.js';

test('une touche se nomme par sa clé et ses modificateurs, Maj hors des caractères', () => {
  const cas = [
    [{ key: 'Enter' }, 'Enter'],
    [{ key: 'F10', shiftKey: true }, 'Shift+F10'],
    [{ key: 'ArrowLeft', altKey: true }, 'Alt+ArrowLeft'],
    [{ key: '?', shiftKey: true }, '?'],
    [{ key: 'I', shiftKey: true }, 'I'],
    [{ key: '+', ctrlKey: true, shiftKey: true }, 'Ctrl++'],
    [{ key: ' ', ctrlKey: true }, 'Ctrl+ '],
    [{ key: 'Escape', ctrlKey: true, altKey: true, metaKey: true }, 'Ctrl+Alt+Meta+Escape'],
  ];
  for (const [evenement, nom] of cas) assert.equal(nomDeTouche(evenement), nom, JSON.stringify(evenement));
});

test('une touche se montre comme sur un clavier français', () => {
  const cas = [
    [' ', 'Espace'], ['Escape', 'Échap'], ['Shift+F10', 'Maj + F10'], ['Alt+ArrowLeft', 'Alt + ←'],
    ['Ctrl++', 'Ctrl + +'], ['Ctrl+-', 'Ctrl + −'], ['PageDown', 'Pg. suiv.'], ['?', '?'], ['F11', 'F11'],
  ];
  for (const [touche, nom] of cas) assert.equal(nommerTouche(touche), nom, touche);
  assert.equal(nommerTouche('Shift+F10', '+'), 'Maj+F10');
});

test('chaque ligne a un nom à elle, un contexte connu, des boutons que la manette lit', () => {
  const noms = COMMANDES.map((c) => c.nom);
  assert.equal(new Set(noms).size, noms.length, 'two rows of one name');
  const boutons = new Set(BOUTONS.values());
  for (const c of COMMANDES) {
    assert.ok(ORDRE_DES_CONTEXTES.includes(c.ou), `${c.nom}: ${c.ou}`);
    assert.ok(c.touches?.length || c.boutons?.length, `${c.nom} has neither key nor button`);
    for (const b of c.boutons ?? []) assert.ok(boutons.has(b), `${c.nom}: no controller button ${b}`);
    if (c.libelle) assert.ok(c.touches?.length, `${c.nom} is listed without a key`);
    // A key the list could not name would show as a raw name ("ArrowLeft").
    for (const t of c.touches ?? []) assert.doesNotMatch(nommerTouche(t), /Arrow|Shift|Page|Context/, c.nom);
  }
});

// What a key or a button may run, from the innermost context that holds.
test('le contexte le plus intérieur répond le premier', () => {
  const cas = [
    ['Échap dans une recherche, vue canapé', 'touches', 'Escape', ['recherche', 'canape', 'fenetre', 'partout'],
      ['effacer-la-recherche', 'quitter-la-vue-canape']],
    ['Échap dans un menu', 'touches', 'Escape', ['menu', 'partout'], ['fermer-le-menu']],
    ['Échap dans le volet des filtres, vue canapé', 'touches', 'Escape',
      ['volet', 'canape', 'page', 'fenetre', 'partout'], ['fermer-le-volet', 'quitter-la-vue-canape']],
    ['Échap, un message affiché', 'touches', 'Escape', ['carte', 'alerte', 'canape', 'page', 'fenetre', 'partout'],
      ['fermer-le-message', 'quitter-la-vue-canape']],
    ['Tab dans un menu', 'touches', 'Tab', ['menu', 'partout'], ['quitter-le-menu', 'passer-a-la-suite']],
    ['↓ dans la recherche', 'touches', 'ArrowDown', ['recherche', 'fenetre', 'partout'], ['recherche-vers-les-jeux']],
    ['↓ dans un menu', 'touches', 'ArrowDown', ['menu', 'partout'], ['menu-suivant']],
    ['Retour arrière dans un champ', 'touches', 'Backspace', ['recherche', 'fenetre', 'partout'], []],
    ['F11 dans un dialogue', 'touches', 'F11', ['dialogue', 'partout'], ['vue-canape']],
    ['A sur une carte', 'boutons', 'A', ['carte', 'page', 'fenetre', 'partout'],
      ['jouer', 'presser', 'jouer-depuis-la-page']],
    ['B sur une carte, vue canapé', 'boutons', 'B', ['carte', 'canape', 'page', 'fenetre', 'partout'],
      ['quitter-la-vue-canape', 'revenir']],
    ['B dans un dialogue', 'boutons', 'B', ['dialogue', 'partout'], ['fermer-le-dialogue']],
    ['la croix sur une carte', 'boutons', 'BAS', ['carte', 'page', 'fenetre', 'partout'],
      ['se-deplacer', 'vers-les-jeux-ou-les-boutons']],
    ['la croix dans un menu', 'boutons', 'GAUCHE', ['menu', 'partout'], []],
    ['Y sur une fiche', 'boutons', 'Y', ['page', 'fenetre', 'partout'], ['favori-de-la-fiche']],
  ];
  for (const [nom, par, geste, tiennent, attendus] of cas) {
    assert.deepEqual(candidats(COMMANDES, ORDRE_DES_CONTEXTES, par, geste, new Set(tiennent)).map((c) => c.nom),
      attendus, nom);
  }
});

test('les rappels des touches sont écrits depuis la table', () => {
  assert.equal(aideDesCartes(), 'Entrée pour jouer, Espace pour la fiche, Maj+F10 pour les actions.');
  assert.equal(aideDuCanape(), 'Entrée ou A\u202F: jouer · Espace ou X\u202F: fiche · Échap ou B\u202F: quitter');
  assert.equal(aideDeLaManette(),
    'Manette\u202F: A jouer, B retour, X fiche, Y favori, Start actions, LB et RB pages, Vue plein écran.');
});
