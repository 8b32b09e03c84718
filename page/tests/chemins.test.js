// The paths the page shows, checked by Node on the module itself.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { cheminLisible } from '../chemins.js';

test('chemins lisibles', () => {
  const cas = [
    // [path, under Windows, shown]
    ['\\home\\joueur\\.local\\share\\Steam\\steamapps\\common\\Jeu\\jeu', false,
      '/home/joueur/.local/share/Steam/steamapps/common/Jeu/jeu'],
    ['/home/joueur/Jeux Steam\\steamapps\\common\\Jeu', false, '/home/joueur/Jeux Steam/steamapps/common/Jeu'],
    ['C:\\Steam\\steamapps\\common\\Jeu\\Jeu.exe', false, 'C:\\Steam\\steamapps\\common\\Jeu\\Jeu.exe'],
    ['\\\\serveur\\partage\\jeu.exe', false, '\\\\serveur\\partage\\jeu.exe'],
    ['jeu.exe', false, 'jeu.exe'],
    ['\\Jeux\\jeu.exe', true, '\\Jeux\\jeu.exe'],
  ];
  for (const [chemin, sousWindows, montre] of cas) assert.equal(cheminLisible(chemin, sousWindows), montre, chemin);
});
