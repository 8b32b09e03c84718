// What a player is told when a game does not start.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { expliquerEchecLancement } from '../lancement.js';

const jeu = { nom: 'Jeu', executable: 'C:\\Jeux\\jeu.exe' };

test('l’explication du programme, entière et sans conseil de plus', () => {
  const wine32 = 'jeu.exe est un programme Windows 32 bits, et le Wine installé ne lance que les programmes 64 bits. '
    + `Installez sa partie 32 bits : sudo dpkg --add-architecture i386 && sudo apt update && sudo apt install ${'wine32:i386'}`;
  const steam = 'ce jeu se lance par Steam, et Steam est introuvable sur ce PC. Installez Steam, puis relancez le jeu.';
  for (const raison of [wine32, steam]) {
    const texte = expliquerEchecLancement(jeu, `Erreur : ${raison}`);
    assert.ok(texte.endsWith(raison), texte);
    assert.doesNotMatch(texte, /Vérifiez/u);
  }
});

test('un texte du système, avec le conseil et borné', () => {
  const texte = expliquerEchecLancement(jeu, 'Erreur : Accès refusé.');
  assert.match(texte, /Accès refusé\.\u2069?\. Vérifiez/u);
  const long = expliquerEchecLancement(jeu, `Erreur : ${'x'.repeat(5000)}. Y`);
  assert.ok(long.length < 1000, long.length);
});
