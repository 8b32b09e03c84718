// The records as the page uses them, checked by Node on the module itself.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { NOM_MAX, jeuAffichable } from '../jeux.js';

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
