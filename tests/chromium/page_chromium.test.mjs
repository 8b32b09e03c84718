// The page in Chromium, the engine of WebView2, spoken to exactly as the
// Windows window speaks to it: served under the same virtual host and
// origin, the covers under their own host, window.chrome.webview's
// postMessage and message events carrying the bridge's own messages, which
// the real bridge and LauncherAPI answer on a test world
// (tests/chromium/hote_chromium.cpp). Debian's Chromium, headless, driven by
// the playwright-core that page/package-lock.json pins; no network.
//   KESTRAVON_HOTE_CHROMIUM  the host program
//   KESTRAVON_UI             the page's folder (ui/)
//   KESTRAVON_PAGE           page/, where the driver is installed
//   KESTRAVON_ARTEFACTS      where the screenshots go
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdirSync, readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import readline from 'node:readline';
import { after, before, test } from 'node:test';

const { chromium } = createRequire(path.join(process.env.KESTRAVON_PAGE, 'package.json'))('playwright-core');
const ui = process.env.KESTRAVON_UI;
const artefacts = process.env.KESTRAVON_ARTEFACTS;
mkdirSync(artefacts, { recursive: true });

const origine = 'https://kestravon.example/';
// WebView2's own user agent on Windows 11: the page tells the system by it.
const agent = 'Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) '
  + 'Chrome/156.0.0.0 Safari/537.36 Edg/156.0.0.0';
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
  '.svg': 'image/svg+xml', '.png': 'image/png', '.json': 'application/json', '.woff2': 'font/woff2',
};

// The host program, one per scenario (a world of its own): its lines in,
// the engine's side out.
class Hote {
  constructor() {
    this.processus = spawn(process.env.KESTRAVON_HOTE_CHROMIUM, [], { stdio: ['pipe', 'pipe', 'inherit'] });
    this.attentes = new Map();
    this.suivant = 0;
    this.lignes = readline.createInterface({ input: this.processus.stdout });
    this.pret = new Promise((resoudre) => {
      this.lignes.on('line', (ligne) => {
        const objet = JSON.parse(ligne);
        if (objet.type === 'pret') resoudre(objet);
        else if (objet.type === 'reponse') this.surReponse?.(objet.json);
        else if (objet.type === 'couverture') {
          this.attentes.get(objet.id)?.(objet);
          this.attentes.delete(objet.id);
        }
      });
    });
  }
  envoyer(objet) { this.processus.stdin.write(`${JSON.stringify(objet)}\n`); }
  couverture(uri) {
    const id = ++this.suivant;
    return new Promise((resoudre) => {
      this.attentes.set(id, resoudre);
      this.envoyer({ type: 'couverture', id, uri });
    });
  }
  async fermer() {
    this.processus.stdin.end();
    await new Promise((resoudre) => this.processus.once('exit', resoudre));
  }
}

// WebView2's window.chrome.webview, in the top document only, as the runtime gives it.
const canal = () => {
  if (window !== window.top) return;
  const cible = new EventTarget();
  window.chrome = window.chrome ?? {};
  window.chrome.webview = {
    postMessage: (message) => window.kestravonVersLHote(String(message)),
    addEventListener: (...a) => cible.addEventListener(...a),
    removeEventListener: (...a) => cible.removeEventListener(...a),
  };
  window.kestravonDeLHote = (texte) => cible.dispatchEvent(new MessageEvent('message', { data: JSON.parse(texte) }));
};

let navigateur;
before(async () => {
  navigateur = await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true, args: ['--no-sandbox'],
  // WebView2 keeps its back-forward cache; the driver would turn Chromium's off.
  ignoreDefaultArgs: ['--disable-back-forward-cache'] });
});
after(async () => { await navigateur?.close(); });

// A page of the launcher, at 1280 x 720, on a new world with new storage.
async function ouvrir(fichier = 'index.html') {
  const hote = new Hote();
  const { script } = await hote.pret;
  const contexte = await navigateur.newContext({ viewport: { width: 1280, height: 720 }, userAgent: agent, locale: 'fr-FR' });
  const page = await contexte.newPage();
  await page.exposeBinding('kestravonVersLHote', ({ frame }, texte) => {
    hote.envoyer({ type: 'message', source: frame.url(), texte });
  });
  hote.surReponse = (texte) => {
    page.evaluate((t) => window.kestravonDeLHote?.(t), texte).catch(() => {});
  };
  await page.addInitScript(canal);
  await page.addInitScript(script);
  // Nothing from the network; the launcher's files as the virtual host serves them.
  await contexte.route('**/*', async (route) => {
    const adresse = new URL(route.request().url());
    if (adresse.host === 'kestravon.example') {
      if (route.request().isNavigationRequest() && route.request().frame() === page.mainFrame()) {
        hote.envoyer({ type: 'page' });
      }
      const fichier = path.join(ui, decodeURIComponent(adresse.pathname));
      if (!fichier.startsWith(ui + path.sep)) return route.fulfill({ status: 404 });
      try {
        return await route.fulfill({
          status: 200, body: readFileSync(fichier), contentType: types[path.extname(fichier)] ?? 'application/octet-stream',
        });
      } catch {
        return route.fulfill({ status: 404 });
      }
    }
    if (adresse.host === 'couvertures.kestravon.example') {
      const reponse = await hote.couverture(route.request().url());
      if (reponse.statut !== 200) return route.fulfill({ status: 404 });
      return route.fulfill({
        status: 200, body: Buffer.from(reponse.contenu, 'base64'), contentType: reponse.type_mime,
        headers: { 'X-Content-Type-Options': 'nosniff' },
      });
    }
    return route.abort('internetdisconnected');
  });
  await page.goto(origine + fichier);
  return {
    page,
    async fermer() { await contexte.close(); await hote.fermer(); },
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

for (const [nom, scenario] of scenarios) {
  test(nom, async () => {
    const { page, fermer } = await ouvrir();
    const erreurs = [];
    page.on('pageerror', (e) => erreurs.push(String(e)));
    try {
      await scenario(page);
      assert.deepEqual(erreurs, []);
    } finally {
      await fermer();
    }
  });
}
