// The page in Chromium, the engine of WebView2, spoken to exactly as the
// Windows window speaks to it (comme_webview2.mjs), on the test host's world:
// the scenarios both engines run (tests/scenarios_page.json) and Chromium's
// own, what a player does and what the page must show, with a screenshot of
// each page.
//   KESTRAVON_HOTE_CHROMIUM  the host program
//   KESTRAVON_UI             the page's folder (ui/)
//   KESTRAVON_PAGE           page/, where the driver is installed
//   KESTRAVON_ARTEFACTS      where the screenshots go
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';

import { Hote, contexte, lancerChromium, nouvellePage, origine } from './comme_webview2.mjs';

const ui = process.env.KESTRAVON_UI;
const artefacts = process.env.KESTRAVON_ARTEFACTS;
mkdirSync(artefacts, { recursive: true });

let navigateur;
before(async () => { navigateur = await lancerChromium(process.env.KESTRAVON_PAGE); });
after(async () => { await navigateur?.close(); });

// A page of the launcher on a new world, with new storage.
async function ouvrir(fichier = 'index.html') {
  const hote = new Hote(process.env.KESTRAVON_HOTE_CHROMIUM);
  const c = await contexte(navigateur, hote, ui);
  const page = await nouvellePage(c, hote);
  await page.goto(origine + fichier);
  return {
    page,
    hote,
    async fermer() {
      await c.close();
      return hote.fermer();
    },
  };
}

const cartes = (page) => page.locator('#jeux .carte');
const noms = (page) => page.$$eval('#jeux .carte .nom', (e) => e.map((n) => n.textContent));
const capture = (page, nom) => page.screenshot({ path: path.join(artefacts, `${nom}.png`) });
const pretes = async (page, n) => {
  await page.waitForFunction(() => document.body.dataset.etat === 'prete');
  await page.waitForFunction((m) => document.querySelectorAll('#jeux .carte').length === m, n);
};

// Waits for a script expression to come true. Asked from here each time:
// waitForFunction would evaluate a text in the page, which its
// Content-Security-Policy refuses.
async function vrai(page, expression) {
  for (const fin = Date.now() + 20000; ; await new Promise((r) => { setTimeout(r, 20); })) {
    // A page being replaced has no answer yet.
    if (await page.evaluate(expression).catch(() => false)) return;
    if (Date.now() > fin) throw new Error(`jamais vrai : ${expression}`);
  }
}

// One step of the scenarios both engines run (tests/scenarios_page.json).
const etapes = {
  cartes: (page, n) => pretes(page, n),
  noms: async (page, attendus) => assert.deepEqual(await noms(page), attendus),
  attendre: (page, expression) => vrai(page, expression),
  vaut: async (page, [expression, attendu]) => assert.deepEqual(await page.evaluate(expression), attendu, expression),
  executer: (page, script) => page.evaluate(script),
  cliquer: (page, selecteur) => page.click(selecteur),
  saisir: (page, [selecteur, texte]) => page.fill(selecteur, texte),
  carte: (page, nom) => cartes(page).filter({ hasText: nom }).locator('.selection').click(),
  menu: async (page, [nom, choix]) => {
    await cartes(page).filter({ hasText: nom }).click({ button: 'right' });
    await page.getByRole('menuitem', { name: choix, exact: true }).click();
  },
  touche: (page, touche) => page.keyboard.press(touche),
  aller: (page, fichier) => page.goto(origine + fichier),
  // From the engine's page cache too, as in WebView2: no load event then.
  page: (page, fichier) => page.waitForURL((u) => u.pathname === `/${fichier}`, { waitUntil: 'commit' }),
  capture: (page, nom) => capture(page, `chromium-${nom}`),
};

const communs = JSON.parse(readFileSync(new URL('../scenarios_page.json', import.meta.url), 'utf8')).scenarios;

// Each scenario: what a player does, and what the page must show. Those of
// both engines first, then those of Chromium's own: the covers' host, its
// Fullscreen API, a controller in Blink's shape.
const scenarios = [
  ...communs.map(({ nom, etapes: suite }) => [nom, async (page) => {
    for (const etape of suite) {
      const [[type, valeur]] = Object.entries(etape);
      await etapes[type](page, valeur);
    }
  }]),
  ['la jaquette que Steam garde sur le PC vient de l\'hôte des jaquettes, les autres du nom', async (page) => {
    await pretes(page, 4);
    assert.equal(await page.evaluate(() => window.kestravon.couvertures), 'https://couvertures.kestravon.example/steam/');
    const portal = cartes(page).filter({ hasText: 'Portal 2' }).locator('img.banniere');
    await page.waitForFunction((i) => i.complete && i.naturalWidth === 1, await portal.elementHandle());
    assert.equal(await portal.getAttribute('src'), 'https://couvertures.kestravon.example/steam/620');
    // Celeste has none on the PC, and its banner is on the network, which is not there.
    const celeste = cartes(page).filter({ hasText: 'Celeste' });
    await page.waitForFunction((c) => !c.querySelector('img.banniere'), await celeste.elementHandle());
  }],
  ['F11 passe en vue canapé, en plein écran par l\'API du navigateur, et Échap en sort', async (page) => {
    await pretes(page, 4);
    await page.keyboard.press('F11');
    await page.waitForFunction(
      () => document.fullscreenElement === document.documentElement && document.body.classList.contains('canape'));
    const visibles = await page.$$eval('header, .barre-outils > *',
      (e) => e.filter((x) => x.offsetParent !== null).map((x) => x.className));
    assert.deepEqual(visibles, ['recherche']);
    await page.focus('#recherche');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowDown');
    await page.waitForFunction(() => document.activeElement.closest('.grille .carte') !== null);
    await capture(page, 'chromium-vue-canape');
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => !document.fullscreenElement && !document.body.classList.contains('canape'));
  }],
  ['une manette, comme Blink la donne, va de carte en carte et ouvre la fiche', async (page) => {
    await pretes(page, 4);
    // Blink's shape: always four slots, the free ones null; the standard layout's 17 buttons and 4 axes.
    await page.evaluate(() => {
      const etat = { boutons: new Array(17).fill(false), lectures: 0 };
      window.manette = etat;
      Object.defineProperty(navigator, 'getGamepads', { configurable: true, value: () => {
        ++etat.lectures;
        return [{ id: 'Xbox 360 Controller (XInput STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard',
          timestamp: performance.now(), axes: [0, 0, 0, 0], vibrationActuator: null,
          buttons: etat.boutons.map((p) => ({ pressed: p, touched: p, value: p ? 1 : 0 })) }, null, null, null];
      } });
      window.dispatchEvent(new Event('gamepadconnected'));
    });
    const presser = async (n) => {
      for (const tenu of [true, false]) {
        await page.evaluate(([i, t]) => { window.manette.boutons[i] = t; window.avant = window.manette.lectures; }, [n, tenu]);
        await page.waitForFunction(() => window.manette.lectures >= window.avant + 2);
      }
    };
    const nom = () => page.evaluate(() => document.activeElement.closest('.carte')?.querySelector('.nom').textContent);
    await presser(15);  // D-pad right: the focus goes to the cards
    const premiere = await nom();
    assert.ok(premiere, 'no card has the focus');
    await presser(15);
    assert.notEqual(await nom(), premiere);
    // X: the game's page, as soon as it is down.
    await page.evaluate(() => { window.manette.boutons[2] = true; });
    await page.waitForURL('**/game-detail.html**');
    await page.waitForFunction(() => !document.getElementById('fiche').hidden);
  }],
];

// A scenario that waits for more than a minute has failed (the host may have crashed).
for (const [nom, scenario] of scenarios) {
  test(nom, { timeout: 60000 }, async () => {
    const { page, hote, fermer } = await ouvrir();
    const erreurs = [];
    page.on('pageerror', (e) => erreurs.push(String(e)));
    let fin;
    try {
      await scenario(page);
      assert.deepEqual(erreurs, []);
      assert.equal(hote.fin, null, 'the host ended during the scenario');
    } finally {
      fin = await fermer();
    }
    assert.equal(fin, 0, 'the host did not end well');
  });
}
