// The records as the page uses them, checked by Node on the module itself.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { NOM_MAX, cleDeRecherche, dossierDuJeu, jeuAffichable, nomCorrespond, trier } from '../jeux.js';

test('un nom démesuré est coupé, jamais au milieu d’un caractère', () => {
  const cas = [
    ['Portal 2', 'Portal 2'],
    ['é'.repeat(NOM_MAX), 'é'.repeat(NOM_MAX)],
    ['x'.repeat(1_000_000), `${'x'.repeat(NOM_MAX)}…`],
    [`${'x'.repeat(NOM_MAX - 1)}𝔸𝔸`, `${'x'.repeat(NOM_MAX - 1)}…`],
  ];
  for (const [nom, montre] of cas) assert.equal(jeuAffichable({ nom }).nom, montre, nom.slice(0, 20));
  // The record's program is kept whole: it is what the game starts with.
  const executable = `C:\\${'d'.repeat(5000)}\\jeu.exe`;
  assert.equal(jeuAffichable({ nom: 'x'.repeat(5000), executable }).executable, executable);
});

test('la recherche ne tient compte ni des accents, ni de la casse, ni des ligatures', () => {
  const cas = [
    ['Épopée', 'epopee'],
    ['ŌKAMI', 'okami'],
    ['Œuvre', 'oeuvre'],
    ['Straße', 'strasse'],
    ['Łódź', 'lodz'],
    ['ﬁnal', 'final'],
    ['Ｐｏｒｔａｌ', 'portal'],
    ['İstanbul', 'istanbul'],
  ];
  for (const [nom, cle] of cas) assert.equal(cleDeRecherche(nom), cle, nom);
  assert.equal(nomCorrespond({ nom: 'Épopée' }, cleDeRecherche('POP')), true);
  assert.equal(nomCorrespond({ nom: 'Épopée' }, cleDeRecherche('pope e')), false);
  assert.equal(nomCorrespond({ nom: 'Épopée' }, ''), true);
});

test('chaque tri a son ordre naturel, et l’inverse le retourne', () => {
  const jeux = [
    { nom: 'Zed', temps_de_jeu: '1.0h', dernier_lancement: 100, executable: 'z' },
    { nom: 'écho', temps_de_jeu: '12.5h', dernier_lancement: 300, executable: 'e' },
    { nom: 'Jeu 10', temps_de_jeu: '0h', dernier_lancement: 0, executable: 'j10' },
    { nom: 'Jeu 9', temps_de_jeu: '3h', dernier_lancement: 200, executable: 'j9' },
  ];
  // The launcher's own last launch counts as Steam's does.
  const lanceIci = new Map([['j10', 400]]);
  const cas = [
    ['nom', false, new Map(), ['écho', 'Jeu 9', 'Jeu 10', 'Zed']],
    ['nom', true, new Map(), ['Zed', 'Jeu 10', 'Jeu 9', 'écho']],
    ['recent', false, new Map(), ['écho', 'Jeu 9', 'Zed', 'Jeu 10']],
    ['recent', false, lanceIci, ['Jeu 10', 'écho', 'Jeu 9', 'Zed']],
    ['temps', false, new Map(), ['écho', 'Jeu 9', 'Zed', 'Jeu 10']],
    ['catalogue', false, new Map(), ['Zed', 'écho', 'Jeu 10', 'Jeu 9']],
    ['catalogue', true, new Map(), ['Jeu 9', 'Jeu 10', 'écho', 'Zed']],
  ];
  for (const [tri, inverse, dates, noms] of cas) {
    assert.deepEqual(trier(jeux, tri, inverse, dates).map((j) => j.nom), noms, `${tri}${inverse ? ', inversé' : ''}`);
  }
  assert.deepEqual(jeux.map((j) => j.nom), ['Zed', 'écho', 'Jeu 10', 'Jeu 9'], 'the list itself is left as it was');
});

test('le dossier d’un jeu est celui du jeu, pas celui de son exécutable', () => {
  const cas = [
    ['C:\\Steam\\steamapps\\common\\The Witcher 3\\bin\\x64\\witcher3.exe', 'C:\\Steam\\steamapps\\common\\The Witcher 3'],
    ['/home/j/.local/share/Steam/steamapps/common/Jeu/bin/jeu', '/home/j/.local/share/Steam/steamapps/common/Jeu'],
    ['C:\\Jeux\\MonJeu\\jeu.exe', 'C:\\Jeux\\MonJeu'],
    ['D:/Jeux/a.exe', 'D:/Jeux'],
    ['C:\\jeu.exe', 'C:\\'],
    ['\\jeu.exe', '\\'],
    // No folder part: opening the path would start the game.
    ['jeu.exe', null],
  ];
  for (const [executable, dossier] of cas) assert.equal(dossierDuJeu(executable), dossier, executable);
});

test('un enregistrement devient ce que la page peut montrer, quoi que le fichier tienne', () => {
  const vide = {
    nom: '', plateforme: '', executable: '', banniere: '', temps_de_jeu: '0h', dernier_lancement: 0, date_inconnue: false,
  };
  const cas = [
    [null, vide],
    ['texte', vide],
    [{ nom: 42, executable: ['x'], temps_de_jeu: '' }, { ...vide, nom: '42', executable: 'x' }],
    [{ dernier_lancement: 1700000000 }, { ...vide, dernier_lancement: 1700000000 }],
    // A date no date can show: none is shown, and the game page says so.
    [{ dernier_lancement: 1e308 }, { ...vide, date_inconnue: true }],
    [{ dernier_lancement: -5 }, { ...vide, date_inconnue: true }],
    [{ dernier_lancement: '1700000000' }, { ...vide, date_inconnue: true }],
    // A record already made here keeps what it said.
    [{ date_inconnue: true }, { ...vide, date_inconnue: true }],
    [{ date_inconnue: 'oui' }, vide],
  ];
  for (const [brut, montre] of cas) assert.deepEqual(jeuAffichable(brut), montre, JSON.stringify(brut));
});
