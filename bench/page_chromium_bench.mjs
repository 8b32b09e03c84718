// The library page in Chromium, the engine Windows players have (WebView2's),
// measured as bench_page measures it in WebKitGTK, on the same synthetic
// worlds, through the same test host as the Chromium tests
// (tests/chromium/hote_chromium.cpp: the real bridge, the Windows window's
// host and origin):
//   - navigation to the first cards painted, 2,000 games against none, on a
//     first start (no storage) and a next one (the page's storage kept);
//   - search, from a key to the new list painted;
//   - back from a game's page by Alt+Left to the cards painted;
//   - the memory of Chromium's processes (Pss) after 1 and 20 refreshes.
// Figures printed, medians of 5; never a pass or a failure.
//   node bench/page_chromium_bench.mjs HOST UI PAGE_DIR
import { readFileSync, readdirSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { Hote, contexte, lancerChromium, nouvellePage, origine } from '../tests/chromium/comme_webview2.mjs';

const [hoteExe, ui, dossierPage] = process.argv.slice(2);
const mesure = readFileSync(path.join(path.dirname(fileURLToPath(import.meta.url)), 'mesure_page.js'), 'utf8');
const mediane = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)] ?? 0;
const centile = (v, p) => [...v].sort((a, b) => a - b)[Math.floor(p * (v.length - 1))] ?? 0;

// Navigation to the library painted (cards, or the empty library), in ms.
async function demarrer(p) {
  const debut = Date.now();
  await p.goto(`${origine}index.html`);
  await p.waitForFunction(() => Math.max(window.__bench.cartes, window.__bench.vide) > 0, null, { timeout: 60000 });
  return (await p.evaluate(() => Math.max(window.__bench.cartes, window.__bench.vide))) - debut;
}

// The Pss of the Chromium processes started by this script, in MB.
function memoireDeChromium() {
  const parents = new Map();
  for (const pid of readdirSync('/proc').filter((n) => /^\d+$/.test(n))) {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
      parents.set(pid, stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
    } catch { /* gone */ }
  }
  const descend = (pid) => {
    for (let p = pid; p && p !== '1'; p = parents.get(p)) if (p === String(process.pid)) return true;
    return false;
  };
  let ko = 0;
  for (const pid of parents.keys()) {
    if (pid === String(process.pid) || !descend(pid)) continue;
    try {
      if (!readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes('chromium')) continue;
      ko += Number(/^Pss:\s+(\d+)/m.exec(readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8'))?.[1] ?? 0);
    } catch { /* gone */ }
  }
  return ko / 1024;
}

const navigateur = await lancerChromium(dossierPage);
console.log(`Chromium ${navigateur.version()}, page : ${ui}`);
const demarrages = { 2000: { premier: [], suivant: [] }, 0: { premier: [], suivant: [] } };
const hotes = { 2000: new Hote(hoteExe, ['--jeux', '2000']), 0: new Hote(hoteExe, ['--jeux', '0']) };
for (let essai = 0; essai < 5; ++essai) {
  for (const jeux of [2000, 0]) {
    const c = await contexte(navigateur, hotes[jeux], ui, [mesure]);
    for (const quand of ['premier', 'suivant']) {
      const p = await nouvellePage(c, hotes[jeux]);
      demarrages[jeux][quand].push(await demarrer(p));
      await p.close();
    }
    await c.close();
  }
}
const d = (j, q) => mediane(demarrages[j][q]);
console.log(`navigation → cartes peintes (2000 jeux)   premier ${d(2000, 'premier').toFixed(0)} ms, suivant ${d(2000, 'suivant').toFixed(0)} ms (médianes de 5)`);
console.log(`navigation → bibliothèque vide peinte   premier ${d(0, 'premier').toFixed(0)} ms, suivant ${d(0, 'suivant').toFixed(0)} ms`);
console.log(`rapport                                 premier ${(d(2000, 'premier') / d(0, 'premier')).toFixed(2)}, suivant ${(d(2000, 'suivant') / d(0, 'suivant')).toFixed(2)} (objectif ≤ 1,2)`);

// One session on 2,000 games: search, back, refreshes.
const h = hotes[2000];
const c = await contexte(navigateur, h, ui, [mesure]);
const p = await nouvellePage(c, h);
await demarrer(p);
const saisies = [];
for (const mot of ['jeu', 'numéro 1', 'zzz', '']) {
  await p.fill('#recherche', '');
  for (const lettre of mot) {
    const avant = await p.evaluate(() => window.__bench.saisies.length);
    const envoi = Date.now();
    await p.keyboard.type(lettre);
    await p.waitForFunction((n) => window.__bench.saisies.length > n, avant);
    saisies.push((await p.evaluate(() => window.__bench.saisies.at(-1))) - envoi);
  }
}
await p.fill('#recherche', '');
console.log(`recherche, touche → liste peinte        médiane ${mediane(saisies).toFixed(0)} ms, p95 ${centile(saisies, 0.95).toFixed(0)} ms, pire ${Math.max(...saisies).toFixed(0)} ms (${saisies.length} touches ; objectif < 50 ms)`);

const retours = [];
for (let essai = 0; essai < 5; ++essai) {
  await p.locator('#jeux .carte .selection').first().click();
  await p.waitForURL('**/game-detail.html**');
  await p.waitForFunction(() => !document.getElementById('fiche').hidden);
  const envoi = Date.now();
  await p.keyboard.press('Alt+ArrowLeft');
  await p.waitForFunction((t) => location.pathname.endsWith('index.html') && window.__bench.affiche > t, envoi);
  retours.push((await p.evaluate(() => window.__bench.affiche)) - envoi);
}
console.log(`retour (Alt + Gauche) → cartes peintes  médiane ${mediane(retours).toFixed(0)} ms, pire ${Math.max(...retours).toFixed(0)} ms (objectif < 100 ms)`);

const actualiser = async () => {
  const avant = await p.evaluate(() => window.__bench.actualisations.length);
  await p.click('[data-action=actualiser]');
  await p.waitForFunction((n) => window.__bench.actualisations.length > n, avant, { timeout: 60000 });
};
await actualiser();
const apresUne = memoireDeChromium();
for (let i = 1; i < 20; ++i) await actualiser();
await new Promise((r) => setTimeout(r, 2000));
console.log(`processus de Chromium (Pss)             ${apresUne.toFixed(0)} Mo après 1 actualisation, ${memoireDeChromium().toFixed(0)} Mo après 20`);

await c.close();
await navigateur.close();
for (const x of Object.values(hotes)) await x.fermer();
