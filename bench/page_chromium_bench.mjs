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
import { spawn } from 'node:child_process';
import { readFileSync, readdirSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import readline from 'node:readline';
import { fileURLToPath } from 'node:url';

const [hoteExe, ui, dossierPage] = process.argv.slice(2);
const { chromium } = createRequire(path.join(dossierPage, 'package.json'))('playwright-core');
const mesure = readFileSync(path.join(path.dirname(fileURLToPath(import.meta.url)), 'mesure_page.js'), 'utf8');
const origine = 'https://kestravon.example/';
const agent = 'Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) '
  + 'Chrome/156.0.0.0 Safari/537.36 Edg/156.0.0.0';
const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css', '.svg': 'image/svg+xml' };
const mediane = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)] ?? 0;
const centile = (v, p) => [...v].sort((a, b) => a - b)[Math.floor(p * (v.length - 1))] ?? 0;

// A host on a synthetic world of `jeux` games, for as long as it is used.
async function hote(jeux) {
  const processus = spawn(hoteExe, ['--jeux', String(jeux)], { stdio: ['pipe', 'pipe', 'inherit'] });
  const lignes = readline.createInterface({ input: processus.stdout });
  const h = { processus, surReponse: null };
  h.pret = new Promise((resoudre) => lignes.on('line', (ligne) => {
    const o = JSON.parse(ligne);
    if (o.type === 'pret') resoudre(o);
    else if (o.type === 'reponse') h.surReponse?.(o.json);
    else if (o.type === 'couverture') h.couverture?.(o);
  }));
  h.envoyer = (o) => processus.stdin.write(`${JSON.stringify(o)}\n`);
  h.fermer = () => new Promise((resoudre) => { processus.once('exit', resoudre); processus.stdin.end(); });
  return h;
}

const canal = () => {
  if (window !== window.top) return;
  const cible = new EventTarget();
  window.chrome = window.chrome ?? {};
  window.chrome.webview = {
    postMessage: (m) => window.kestravonVersLHote(String(m)),
    addEventListener: (...a) => cible.addEventListener(...a),
    removeEventListener: (...a) => cible.removeEventListener(...a),
  };
  window.kestravonDeLHote = (t) => cible.dispatchEvent(new MessageEvent('message', { data: JSON.parse(t) }));
};

// A context (its own storage) speaking to `h`, as the Windows window would.
async function contexte(navigateur, h, script) {
  const c = await navigateur.newContext({ viewport: { width: 1280, height: 720 }, userAgent: agent, locale: 'fr-FR' });
  await c.addInitScript(canal);
  await c.addInitScript(script);
  await c.addInitScript(mesure);
  await c.route('**/*', (route) => {
    const adresse = new URL(route.request().url());
    if (adresse.host !== 'kestravon.example') return route.abort('internetdisconnected');
    if (route.request().isNavigationRequest()) h.envoyer({ type: 'page' });
    try {
      const fichier = path.join(ui, decodeURIComponent(adresse.pathname));
      return route.fulfill({ body: readFileSync(fichier), contentType: types[path.extname(fichier)] ?? 'application/octet-stream' });
    } catch {
      return route.fulfill({ status: 404 });
    }
  });
  return c;
}

async function page(c, h) {
  const p = await c.newPage();
  await p.exposeBinding('kestravonVersLHote', ({ frame }, texte) => h.envoyer({ type: 'message', source: frame.url(), texte }));
  h.surReponse = (t) => p.evaluate((x) => window.kestravonDeLHote?.(x), t).catch(() => {});
  return p;
}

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

const navigateur = await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true, args: ['--no-sandbox'],
  // WebView2 keeps its back-forward cache; the driver would turn Chromium's off.
  ignoreDefaultArgs: ['--disable-back-forward-cache'] });
const { version } = { version: navigateur.version() };
console.log(`Chromium ${version}, page : ${ui}`);
const demarrages = { 2000: { premier: [], suivant: [] }, 0: { premier: [], suivant: [] } };
const hotes = { 2000: await hote(2000), 0: await hote(0) };
const scripts = { 2000: (await hotes[2000].pret).script, 0: (await hotes[0].pret).script };
for (let essai = 0; essai < 5; ++essai) {
  for (const jeux of [2000, 0]) {
    const c = await contexte(navigateur, hotes[jeux], scripts[jeux]);
    for (const quand of ['premier', 'suivant']) {
      const p = await page(c, hotes[jeux]);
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
const c = await contexte(navigateur, h, scripts[2000]);
const p = await page(c, h);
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
