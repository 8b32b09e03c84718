// Chromium, the engine of WebView2, made to speak to the page exactly as the
// Windows window does, for the Chromium tests and the page benchmark: the
// page served under the window's virtual host and origin, the covers under
// their own host, window.chrome.webview's postMessage and message events
// carrying the bridge's own messages, which the test host
// (hote_chromium.cpp: the real bridge and LauncherAPI) answers. Debian's
// Chromium, headless, driven by the playwright-core that
// page/package-lock.json pins; nothing from the network.
import { spawn } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import readline from 'node:readline';

export const origine = 'https://kestravon.example/';
// WebView2's own user agent on Windows 11: the page tells the system by it.
const agent = 'Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) '
  + 'Chrome/156.0.0.0 Safari/537.36 Edg/156.0.0.0';
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
  '.svg': 'image/svg+xml', '.png': 'image/png', '.json': 'application/json', '.woff2': 'font/woff2',
};

export function lancerChromium(dossierPage) {
  const { chromium } = createRequire(path.join(dossierPage, 'package.json'))('playwright-core');
  return chromium.launch({
    executablePath: '/usr/bin/chromium', headless: true, args: ['--no-sandbox'],
    // WebView2 keeps its back-forward cache; the driver would turn Chromium's off.
    ignoreDefaultArgs: ['--disable-back-forward-cache'],
  });
}

// The host program (`arguments`: none for the tests' world, --jeux N for a
// synthetic one), its lines in, the engine's side out.
export class Hote {
  constructor(programme, args = []) {
    this.processus = spawn(programme, args, { stdio: ['pipe', 'pipe', 'inherit'] });
    this.attentes = new Map();
    this.suivant = 0;
    this.surReponse = null;
    this.fin = null;  // its exit code, once it has ended
    // Ended before its time (a crash): what waits for it gets a not-found, never a hang.
    this.processus.once('exit', (code, signal) => {
      this.fin = code ?? signal;
      for (const resoudre of this.attentes.values()) resoudre({ statut: 404 });
      this.attentes.clear();
    });
    const lignes = readline.createInterface({ input: this.processus.stdout });
    this.pret = new Promise((resoudre) => {
      lignes.on('line', (ligne) => {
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
    if (this.fin !== null) return Promise.resolve({ statut: 404 });
    const id = ++this.suivant;
    return new Promise((resoudre) => {
      this.attentes.set(id, resoudre);
      this.envoyer({ type: 'couverture', id, uri });
    });
  }
  // Its exit code, after it was asked to end (0 for a host that ended well).
  async fermer() {
    if (this.fin === null) {
      const fin = new Promise((resoudre) => this.processus.once('exit', resoudre));
      this.processus.stdin.end();
      await fin;
    }
    return this.fin;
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

// A browser context (its own storage) at 1280 x 720 speaking to `hote`, with
// the page's script as the window injects it and `autres` scripts after it.
export async function contexte(navigateur, hote, ui, autres = []) {
  const { script } = await hote.pret;
  const c = await navigateur.newContext({ viewport: { width: 1280, height: 720 }, userAgent: agent, locale: 'fr-FR' });
  await c.addInitScript(canal);
  await c.addInitScript(script);
  for (const s of autres) await c.addInitScript(s);
  await c.route('**/*', async (route) => {
    const requete = route.request();
    const adresse = new URL(requete.url());
    if (adresse.host === 'kestravon.example') {
      // As the window does when the view starts to show one of its pages.
      if (requete.isNavigationRequest() && requete.frame() === requete.frame().page().mainFrame()) {
        hote.envoyer({ type: 'page' });
      }
      const fichier = path.join(ui, decodeURIComponent(adresse.pathname));
      if (!fichier.startsWith(ui + path.sep)) return route.fulfill({ status: 404 });
      try {
        return await route.fulfill({
          body: readFileSync(fichier), contentType: types[path.extname(fichier)] ?? 'application/octet-stream',
        });
      } catch {
        return route.fulfill({ status: 404 });
      }
    }
    if (adresse.host === 'couvertures.kestravon.example') {
      const reponse = await hote.couverture(requete.url());
      if (reponse.statut !== 200) return route.fulfill({ status: 404 });
      return route.fulfill({
        body: Buffer.from(reponse.contenu, 'base64'), contentType: reponse.type_mime,
        headers: { 'X-Content-Type-Options': 'nosniff' },
      });
    }
    return route.abort('internetdisconnected');
  });
  return c;
}

// A page of context `c`, whose messages go to `hote` and back.
export async function nouvellePage(c, hote) {
  const page = await c.newPage();
  await page.exposeBinding('kestravonVersLHote', ({ frame }, texte) => {
    hote.envoyer({ type: 'message', source: frame.url(), texte });
  });
  hote.surReponse = (texte) => { page.evaluate((t) => window.kestravonDeLHote?.(t), texte).catch(() => {}); };
  return page;
}
