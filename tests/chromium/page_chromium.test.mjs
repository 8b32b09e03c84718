// The page in Chromium, the engine of WebView2, spoken to exactly as the
// Windows window speaks to it (comme_webview2.mjs), on the test host's world:
// a table of scenarios, what a player does and what the page must show, with
// a screenshot of each page.
//   KESTRAVON_HOTE_CHROMIUM  the host program
//   KESTRAVON_UI             the page's folder (ui/)
//   KESTRAVON_PAGE           page/, where the driver is installed
//   KESTRAVON_ARTEFACTS      where the screenshots go
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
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

// Each scenario: what a player does, and what the page must show.
const scenarios = [
  ['la bibliothèque montre les jeux du PC et ceux ajoutés à la main', async (page) => {
    await pretes(page, 4);
    assert.deepEqual(await noms(page), ['Celeste', 'Hades', 'Mon Jeu Perso', 'Portal 2']);
    assert.equal(await page.evaluate(() => window.kestravon.couvertures), 'https://couvertures.kestravon.example/steam/');
    await capture(page, 'chromium-bibliotheque');
  }],
  ['la jaquette que Steam garde sur le PC vient de l\'hôte des jaquettes, les autres du nom', async (page) => {
    await pretes(page, 4);
    const portal = cartes(page).filter({ hasText: 'Portal 2' }).locator('img.banniere');
    await page.waitForFunction((i) => i.complete && i.naturalWidth === 1, await portal.elementHandle());
    assert.equal(await portal.getAttribute('src'), 'https://couvertures.kestravon.example/steam/620');
    // Celeste has none on the PC, and its banner is on the network, which is not there.
    const celeste = cartes(page).filter({ hasText: 'Celeste' });
    await page.waitForFunction((c) => !c.querySelector('img.banniere'), await celeste.elementHandle());
  }],
  ['la recherche garde les jeux dont le nom contient la saisie', async (page) => {
    await pretes(page, 4);
    await page.fill('#recherche', 'por');
    await page.waitForFunction(() => document.querySelectorAll('#jeux .carte').length === 1);
    assert.deepEqual(await noms(page), ['Portal 2']);
    await page.fill('#recherche', '');
    await page.waitForFunction(() => document.querySelectorAll('#jeux .carte').length === 4);
  }],
  ['une carte ouvre la fiche du jeu, et Alt + Gauche ramène à la bibliothèque', async (page) => {
    await pretes(page, 4);
    await page.evaluate(() => { window.dejaLa = true; });
    await cartes(page).filter({ hasText: 'Portal 2' }).locator('.selection').click();
    await page.waitForURL('**/game-detail.html**');
    await page.waitForFunction(() => !document.getElementById('fiche').hidden);
    assert.match(await page.locator('#fiche').innerText(), /Portal 2/);
    await capture(page, 'chromium-fiche');
    await page.keyboard.press('Alt+ArrowLeft');
    // Back from the engine's page cache, as in WebView2: no new load.
    await page.waitForURL((u) => u.pathname === '/index.html', { waitUntil: 'commit' });
    await pretes(page, 4);
    assert.equal(await page.evaluate(() => window.dejaLa), true, 'the library was loaded again');
  }],
  ['un jeu ajouté par le formulaire passe par le vrai pont et sa carte apparaît', async (page) => {
    await pretes(page, 4);
    await page.click('[data-action=ajouter]');
    await page.waitForFunction(() => document.getElementById('ajout').open);
    await capture(page, 'chromium-ajout');
    await page.fill('#ajout input[name=nom]', 'Nouveau');
    await page.fill('#ajout input[name=chemin]', 'C:\\Jeux\\absent.exe');
    await page.click('#ajout button[type=submit]');
    await page.waitForFunction(() => document.querySelector('#ajout .message-erreur').textContent !== '');
    assert.match(await page.locator('#ajout .message-erreur').innerText(), /^Exécutable introuvable/);
    await page.fill('#ajout input[name=chemin]', 'C:\\Jeux\\Nouveau\\nouveau.exe');
    await page.click('#ajout button[type=submit]');
    await pretes(page, 5);
    assert.deepEqual(await noms(page), ['Celeste', 'Hades', 'Mon Jeu Perso', 'Nouveau', 'Portal 2']);
  }],
  ['un nom hostile reste du texte', async (page) => {
    await pretes(page, 4);
    await page.click('[data-action=ajouter]');
    await page.fill('#ajout input[name=nom]', '<img src=x onerror="window.pirate=1">');
    await page.fill('#ajout input[name=chemin]', 'C:\\Jeux\\Nouveau\\nouveau.exe');
    await page.click('#ajout button[type=submit]');
    await pretes(page, 5);
    assert.ok((await noms(page)).includes('<img src=x onerror="window.pirate=1">'));
    assert.equal(await page.evaluate(() => window.pirate), undefined);
    assert.equal(await page.locator('#jeux img[src=x]').count(), 0);
  }],
  ['un favori se garde d\'une page à l\'autre', async (page) => {
    await pretes(page, 4);
    await cartes(page).filter({ hasText: 'Celeste' }).click({ button: 'right' });
    await page.getByRole('menuitem', { name: /Ajouter aux favoris/ }).click();
    await page.goto(`${origine}favorites.html`);
    await pretes(page, 1);
    assert.deepEqual(await noms(page), ['Celeste']);
    await capture(page, 'chromium-favoris');
  }],
  ['un jeu masqué quitte la bibliothèque, et les réglages le rendent', async (page) => {
    await pretes(page, 4);
    await cartes(page).filter({ hasText: 'Celeste' }).click({ button: 'right' });
    await page.getByRole('menuitem', { name: 'Masquer' }).click();
    await page.waitForFunction(() => document.querySelectorAll('#jeux .carte').length === 3);
    await page.goto(`${origine}settings.html`);
    const masques = page.locator('#jeux-masques .nom');
    await masques.first().waitFor();
    assert.deepEqual(await masques.allTextContents(), ['Celeste']);
    await capture(page, 'chromium-reglages-masques');
    await page.click('#jeux-masques button');
    await page.goto(`${origine}index.html`);
    await pretes(page, 4);
  }],
  ['l\'historique montre les parties que Steam a notées, et la page des mods s\'affiche', async (page) => {
    await page.goto(`${origine}history.html`);
    await page.waitForFunction(() => document.body.dataset.etat === 'prete');
    assert.match(await page.locator('main').innerText(), /Celeste[\s\S]*Portal 2/);
    await capture(page, 'chromium-historique');
    await page.goto(`${origine}mods.html`);
    await page.waitForFunction(() => document.body.dataset.etat === 'prete');
    await capture(page, 'chromium-mods');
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
  ['les réglages s\'affichent', async (page) => {
    await page.goto(`${origine}settings.html`);
    await page.waitForFunction(() => document.body.dataset.etat === 'prete');
    await capture(page, 'chromium-reglages');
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
