// The page's French, checked by Node on the modules themselves: what the
// window shows is checked by the page tests (tests/page/).
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { controlesVisibles, datePartie, fr, initiales, lanceLe, tempsDeJeu } from '../typographie.js';

// "hier", "il y a 3 jours", "il y a 2 semaines", then the date: whatever the hour.
test('dates relatives', () => {
  const midi = new Date(2026, 2, 15, 12).getTime();
  const s = (jours, heure) => new Date(2026, 2, 15 - jours, heure) / 1000;
  assert.equal(datePartie(s(0, 1), midi), 'aujourd’hui');
  assert.equal(datePartie(s(1, 23), midi), 'hier');
  assert.equal(datePartie(s(3, 0), midi), 'il y a 3\u00A0jours');
  assert.equal(datePartie(s(15, 12), midi), 'il y a 2\u00A0semaines');
  assert.match(datePartie(s(40, 12), midi), /février 2026/);
});

// The record's time first; a game it says nothing of was played when this
// page started it, for a time no one measured.
test('temps de jeu et lancements d’ici', () => {
  const cas = [
    [{ temps_de_jeu: '12.0h', dernier_lancement: 1700000000 }, true, '12,0\u00A0h'],
    [{ temps_de_jeu: '1234.5h', dernier_lancement: 0 }, false, '1\u202F235\u00A0h'],
    [{ temps_de_jeu: '0.0h', dernier_lancement: 1700000000 }, true, 'Moins de 0,1\u00A0h'],
    [{ dernier_lancement: 0 }, true, 'Temps non mesuré'],
    [{ dernier_lancement: 0 }, false, 'Jamais joué'],
  ];
  for (const [jeu, lanceIci, attendu] of cas) assert.equal(tempsDeJeu(jeu, lanceIci), attendu, JSON.stringify(jeu));
  const midi = new Date(2026, 2, 15, 12).getTime();
  assert.equal(lanceLe(new Date(2026, 2, 14, 20) / 1000, midi), 'Lancé hier');
  assert.equal(lanceLe(new Date(2026, 0, 5, 20) / 1000, midi), 'Lancé le 5 janvier 2026');
});

// A name in a message keeps its own direction: its controls cannot turn the
// sentence round it. The literal parts get their thin spaces and apostrophes,
// the name none.
test('noms isolés dans les messages', () => {
  const menteur = 'Jeu \u202Eexe.tfosorcim\u202C l\'as : ok';
  assert.equal(fr`« ${menteur} » n'est plus lancé.`, `«\u202F\u2068${menteur}\u2069\u202F» n’est plus lancé.`);
  const immense = 'N'.repeat(100 * 1024);
  assert.equal(fr`${immense} !`, `\u2068${'N'.repeat(200)}…\u2069\u202F!`);
  assert.equal(controlesVisibles('C:\\Jeux \u202Elanoitan\u202C\\x.exe'), 'C:\\Jeux ‹U+202E›lanoitan‹U+202C›\\x.exe');
});

// Letters and a sequel's number, never punctuation, a year or a title's figure.
test('initiales des couvertures dessinées', () => {
  const cas = [
    ['Portal 2', 'P2'],
    ['Mon Jeu Perso', 'MJ'],
    ['Doom (2016)', 'D'],
    ['Warhammer 40,000: Dawn of War', 'WD'],
    ['Left 4 Dead 2', 'L4'],
    ['1942', '1'],
    ['« élan » — ÉTÉ', 'ÉÉ'],
    ['œuvre', 'Œ'],
    ['日本語 ゲーム', '日ゲ'],
    ['\u{20000}\u{20001} jeu', '\u{20000}J'],
    ['(((', '?'],
    ['', '?'],
  ];
  for (const [nom, attendu] of cas) assert.equal(initiales(nom), attendu, nom);
});
