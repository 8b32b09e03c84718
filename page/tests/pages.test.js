// The pages, one per row of the page table, share one head: the same
// security policy, style sheet and one script; only the title differs. Each
// body names its page as the script knows it.
import assert from 'node:assert/strict';
import { readFileSync, readdirSync } from 'node:fs';
import { test } from 'node:test';

import { PAGES } from '../pages.js';

const dossier = new URL('../../ui/', import.meta.url);
const pages = readdirSync(dossier).filter((nom) => nom.endsWith('.html')).sort();
const texte = (nom) => readFileSync(new URL(nom, dossier), 'utf8');
const tete = (html) => html.slice(html.indexOf('<head>'), html.indexOf('</head>') + '</head>'.length);

test('une page par ligne de la table des pages, une seule tête', () => {
  assert.deepEqual(pages, PAGES.map((p) => `${p.id}.html`).sort());
  const sansTitre = (html) => tete(html).replace(/<title>[^<]*<\/title>/, '<title></title>');
  const reference = sansTitre(texte('index.html'));
  assert.match(reference, /<meta http-equiv="Content-Security-Policy" content="default-src 'self'; script-src 'self'; img-src 'self' https: data:; style-src 'self'">/);
  assert.equal(reference.match(/<script /g).length, 1);
  assert.match(reference, /<script src="scripts\/app.js" defer><\/script>/);
  for (const nom of pages) assert.equal(sansTitre(texte(nom)), reference, nom);
});

test('chaque page se nomme comme son fichier', () => {
  for (const nom of pages) {
    const html = texte(nom);
    assert.match(html, new RegExp(`<body data-page="${nom.replace('.html', '')}">`), nom);
    assert.match(tete(html), /<title>[^<]*KESTRAVON<\/title>/, nom);
  }
});
