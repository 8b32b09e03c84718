// The launcher's pages. Everything the program knows comes through
// window.kestravon.api; favourites, history and settings are the page's own,
// kept in localStorage. Record data is only ever set as text or as a
// property, never as markup.
'use strict';

const api = () => window.kestravon.api;

const CLES = {
  catalogue: 'kestravon.catalogue',  // the last scan: shown at once at start and by the other pages
  place: 'kestravon.place',  // sessionStorage: where the player was in the library, to come back to
  favoris: 'kestravon.favoris',
  masques: 'kestravon.masques',  // hidden from the library; the stored records are never touched
  historique: 'kestravon.historique',
  reglages: 'kestravon.reglages',
};
// The program's answers that the page acts on, word for word as the program
// gives them: every other text is shown as it comes.
const REPONSES = Object.freeze({
  ok: 'OK',
  prefixeErreur: 'Erreur : ',  // before every failed launch's reason
  executableIntrouvable: 'Exécutable introuvable',
});
const HISTORIQUE_MAX = 200;
const TRIS = ['catalogue', 'nom', 'recent', 'temps'];
const DENSITES = ['compacte', 'normale', 'large'];

// ---------------------------------------------------------------- storage

function lireJson(stockage, cle, defaut) {
  try {
    const valeur = JSON.parse(stockage.getItem(cle));
    return valeur ?? defaut;
  } catch (e) {
    return defaut;
  }
}

function ecrireJson(stockage, cle, valeur) {
  try {
    stockage.setItem(cle, JSON.stringify(valeur));
    return true;
  } catch (e) {
    // Storage full or refused: the page works on without it.
    return false;
  }
}

function reglages() {
  const r = lireJson(localStorage, CLES.reglages, {});
  return {
    densite: DENSITES.includes(r.densite) ? r.densite : 'normale',
    tri: TRIS.includes(r.tri) ? r.tri : 'nom',
  };
}

// Favourites and hidden games: sets of executables kept by the page.
function ensemble(cle) {
  const liste = lireJson(localStorage, cle, []);
  return new Set(Array.isArray(liste) ? liste.filter((e) => typeof e === 'string') : []);
}

function basculer(cle, executable) {
  const e = ensemble(cle);
  if (e.has(executable)) e.delete(executable); else e.add(executable);
  ecrireJson(localStorage, cle, [...e]);
  return e.has(executable);
}

const favoris = () => ensemble(CLES.favoris);
const basculerFavori = (executable) => basculer(CLES.favoris, executable);
const masques = () => ensemble(CLES.masques);
const basculerMasque = (executable) => basculer(CLES.masques, executable);

function historique() {
  const liste = lireJson(localStorage, CLES.historique, []);
  return Array.isArray(liste) ? liste.filter((e) => e && typeof e.executable === 'string') : [];
}

function noterLancement(jeu) {
  const liste = historique();
  liste.unshift({ executable: jeu.executable, nom: jeu.nom, date: Date.now() });
  ecrireJson(localStorage, CLES.historique, liste.slice(0, HISTORIQUE_MAX));
}

// ---------------------------------------------------------------- records

// A record as the page uses it, whatever the stored file held.
// Search ignores letter case and accents, as players type: "epopee" finds
// "Épopée", "okami" finds "Ōkami", "oeuvre" finds "Œuvre".
const LIGATURES = { œ: 'oe', æ: 'ae', ß: 'ss', ø: 'o', ł: 'l', đ: 'd', ı: 'i' };
function cleDeRecherche(texte) {
  return texte.normalize('NFKD').replace(/\p{M}/gu, '').toLocaleLowerCase('fr')
    .replace(/[œæßøłđı]/g, (c) => LIGATURES[c]);
}

// Each record's key is made once, not on every key press, and made ahead,
// once the list is shown, so that the first key press finds them ready.
const clesDeRecherche = new WeakMap();
function nomCorrespond(jeu, mots) {
  if (!mots) return true;
  if (!clesDeRecherche.has(jeu)) clesDeRecherche.set(jeu, cleDeRecherche(jeu.nom));
  return clesDeRecherche.get(jeu).includes(mots);
}
const preparerRecherche = (jeux) => setTimeout(() => jeux.forEach((jeu) => nomCorrespond(jeu, ' ')), 0);

// A last-played value in seconds that a date can show (1e308 cannot).
const SECONDES_MAX = 8.64e12;  // the last instant a JavaScript date holds
const dateMontrable = (secondes) => Number.isFinite(secondes) && secondes >= 0 && secondes <= SECONDES_MAX;

function jeuAffichable(brut) {
  const texte = (v) => (typeof v === 'string' ? v : v == null ? '' : String(v));
  const jeu = brut && typeof brut === 'object' ? brut : {};
  const montrable = dateMontrable(jeu.dernier_lancement);
  return {
    nom: texte(jeu.nom),
    plateforme: texte(jeu.plateforme),
    executable: texte(jeu.executable),
    banniere: texte(jeu.banniere),
    temps_de_jeu: texte(jeu.temps_de_jeu) || '0h',
    dernier_lancement: montrable ? jeu.dernier_lancement : 0,
    // A value no date can show: the game page says so rather than "Jamais".
    date_inconnue: jeu.dernier_lancement != null && !montrable,
  };
}

async function catalogue(forcer) {
  if (!forcer) {
    const memo = lireJson(localStorage, CLES.catalogue, null);
    if (Array.isArray(memo)) return memo.map(jeuAffichable);
  }
  const jeux = await api().scanner_jeux_pc();
  // A catalogue too large for the storage is not kept, and an older one never stands in for it.
  if (!ecrireJson(localStorage, CLES.catalogue, jeux)) localStorage.removeItem(CLES.catalogue);
  return (Array.isArray(jeux) ? jeux : []).map(jeuAffichable);
}

const heures = (jeu) => parseFloat(jeu.temps_de_jeu) || 0;

// French typography for the page's own texts: a narrow no-break space before
// « : ; ! ? » and after «. Only the literal parts change: a game's name or
// path put in the text is shown as it is, in a direction of its own (its
// bidi controls cannot reorder the sentence around it) and at most
// VALEUR_MAX characters long (a 100 KB name would fill the window).
const VALEUR_MAX = 200;
function fr(litteraux, ...valeurs) {
  const typo = (t) => t.replace(/ ([:;!?»])/g, '\u202F$1').replace(/« /g, '«\u202F');
  const isolee = (v) => {
    const texte = String(v);
    const bornee = texte.length > VALEUR_MAX ? `${texte.slice(0, VALEUR_MAX)}…` : texte;
    return `\u2068${bornee}\u2069`;  // FIRST STRONG ISOLATE … POP DIRECTIONAL ISOLATE
  };
  return litteraux.reduce((texte, l, i) => texte + typo(l) + (i < valeurs.length ? isolee(valeurs[i]) : ''), '');
}

// A path with its bidi controls shown as what they are: "‹U+202E›" in
// place of a character that would show "exe.tfosorcim" as "microsoft.exe".
const CONTROLES_BIDI = /[\u061C\u200E\u200F\u202A-\u202E\u2066-\u2069]/gu;
const controlesVisibles = (texte) => texte.replace(CONTROLES_BIDI,
  (c) => `‹U+${c.codePointAt(0).toString(16).toUpperCase().padStart(4, '0')}›`);

// Play time as a French reader writes it: "12,0 h", "1 000 h". The record's
// own text ("12.0h") is left as it is; this is only what the page shows.
const uneDecimale = new Intl.NumberFormat('fr-FR', { minimumFractionDigits: 1, maximumFractionDigits: 1 });
const sansDecimale = new Intl.NumberFormat('fr-FR', { maximumFractionDigits: 0 });
function tempsDeJeu(jeu) {
  const h = heures(jeu);
  if (h > 0) return `${(h >= 1000 ? sansDecimale : uneDecimale).format(h)}\u00A0h`;
  return jeu.dernier_lancement > 0 ? 'Moins de 0,1\u00A0h' : 'Jamais joué';
}
const comparateurNom = new Intl.Collator('fr', { sensitivity: 'base', numeric: true });

// Each sort has its natural order (A to Z, most recent, most played, the
// catalogue's); `inverse` turns it round.
function trier(jeux, tri, inverse = false) {
  const copie = [...jeux];
  if (tri === 'nom') copie.sort((a, b) => comparateurNom.compare(a.nom, b.nom));
  if (tri === 'recent') {
    const dates = datesDesLancements();
    copie.sort((a, b) => dernierePartie(b, dates) - dernierePartie(a, dates));
  }
  if (tri === 'temps') copie.sort((a, b) => heures(b) - heures(a));
  return inverse ? copie.reverse() : copie;  // 'catalogue': the scan's own order
}

function dateFrancaise(secondes) {
  return new Date(secondes * 1000).toLocaleString('fr-FR', { dateStyle: 'long', timeStyle: 'short' });
}

// One last-played date per game, in seconds: Steam's record or the
// launcher's own last launch of it, whichever is later.
function datesDesLancements() {
  const dates = new Map();
  for (const l of historique()) {
    const secondes = Number(l.date) / 1000;
    if (dateMontrable(secondes) && secondes > (dates.get(l.executable) ?? 0)) dates.set(l.executable, secondes);
  }
  return dates;
}
const dernierePartie = (jeu, dates) => Math.max(jeu.dernier_lancement, dates.get(jeu.executable) ?? 0);

// "aujourd'hui", "hier", "il y a 3 jours", "il y a 2 semaines"; the date
// itself beyond a month.
const relatif = new Intl.RelativeTimeFormat('fr', { numeric: 'auto' });
function datePartie(secondes, maintenant = Date.now()) {
  const jour = (ms) => new Date(ms).setHours(0, 0, 0, 0);
  const jours = Math.max(0, Math.round((jour(maintenant) - jour(secondes * 1000)) / 86400000));
  const insecable = (texte) => texte.replace(/(\d) /g, '$1\u00A0');  // "3 jours" never split across lines
  if (jours < 7) return insecable(relatif.format(-jours, 'day'));
  if (jours < 31) return insecable(relatif.format(-Math.floor(jours / 7), 'week'));
  return dateFrancaise(secondes);
}

// The folder that holds the executable: the desktop opens it.
// The game's own folder: for a Steam game the one under steamapps\common\,
// whichever of its subfolders holds the executable (The Witcher 3, not
// The Witcher 3\bin\x64); else the executable's folder. null when the path
// has no folder part: opening the path itself would start the game.
function dossierDuJeu(executable) {
  const steam = /[\\/]steamapps[\\/]common[\\/][^\\/]+(?=[\\/])/i.exec(executable);
  if (steam) return executable.slice(0, steam.index + steam[0].length);
  const fin = Math.max(executable.lastIndexOf('\\'), executable.lastIndexOf('/'));
  if (fin < 0) return null;
  return fin === 0 || executable[fin - 1] === ':' ? executable.slice(0, fin + 1) : executable.slice(0, fin);
}

const lienDetail = (jeu) => `game-detail.html?executable=${encodeURIComponent(jeu.executable)}`;

// ---------------------------------------------------------------- DOM helpers

function element(balise, classe, texte) {
  const e = document.createElement(balise);
  if (classe) e.className = classe;
  if (texte !== undefined) e.textContent = texte;
  return e;
}

// Icons are images: the page's files are not allowed to be fetched as CSS masks.
function icone(nom) {
  const i = element('img', 'icone');
  i.src = `icons/${nom}.svg`;
  i.alt = '';
  i.setAttribute('aria-hidden', 'true');
  return i;
}

let minuterieAnnonce;
// News go by after a few seconds; an error stays, in an alert of its own,
// until the player dismisses it (its button, or Escape).
function annoncer(texte, erreur = false) {
  if (erreur) return alerter(texte);
  const annonce = document.getElementById('annonce');
  annonce.textContent = texte;
  annonce.hidden = false;
  clearTimeout(minuterieAnnonce);
  minuterieAnnonce = setTimeout(() => { annonce.hidden = true; }, 3000);
}

function alerter(texte) {
  let alerte = document.getElementById('alerte');
  if (!alerte) {
    alerte = element('div', 'annonce erreur alerte');
    alerte.id = 'alerte';
    alerte.setAttribute('role', 'alert');
    const fermer = element('button', 'fermer-alerte', '×');
    fermer.type = 'button';
    fermer.setAttribute('aria-label', 'Fermer le message');
    fermer.addEventListener('click', () => { alerte.hidden = true; });
    alerte.append(element('p', 'texte-alerte'), fermer);
    document.body.append(alerte);
  }
  alerte.querySelector('.texte-alerte').textContent = texte;
  alerte.hidden = false;
}

// Why a launch failed: its answer without the "Erreur : " before it.
function raisonDEchec(resultat) {
  const texte = String(resultat);
  return texte.startsWith(REPONSES.prefixeErreur) ? texte.slice(REPONSES.prefixeErreur.length) : texte;
}

// A failed launch names the game and says what to do next.
function expliquerEchecLancement(jeu, resultat) {
  const raison = raisonDEchec(resultat);
  if (raison === REPONSES.executableIntrouvable) {
    return fr`« ${jeu.nom} » ne peut pas être lancé : son exécutable est introuvable (${jeu.executable}). `
      + 'S\'il a été déplacé ou réinstallé ailleurs, ajoutez de nouveau le jeu avec son nouveau chemin.';
  }
  return fr`« ${jeu.nom} » ne peut pas être lancé : ${raison}. Vérifiez qu'un programme sait ouvrir ce fichier `
    + fr`(sous Linux, Wine pour les jeux Windows : voir « Lancer un jeu sous Linux » dans le README de KESTRAVON).`;
}

// A cover drawn in the page from the name: shown while the banner loads, and
// in its place when it cannot be shown.
function couverture(jeu) {
  const cadre = element('div', 'couverture');
  let teinte = 0;
  for (const c of jeu.nom) teinte = (teinte * 31 + c.codePointAt(0)) % 360;
  cadre.style.setProperty('--teinte', String(teinte));
  // The first letter or digit of the first two words that have one: "Doom (2016)" is "D2", not "D(".
  const initiales = jeu.nom.split(/\s+/).map((m) => m.match(/[\p{L}\p{N}]/u)?.[0]).filter(Boolean).slice(0, 2)
    .join('');
  cadre.append(element('span', 'initiales', initiales.toUpperCase() || '?'), element('span', 'titre-secours', jeu.nom));
  if (/^(https:|data:image\/)/.test(jeu.banniere)) {
    const image = element('img', 'banniere');
    image.alt = '';
    image.loading = 'lazy';
    image.decoding = 'async';
    image.addEventListener('error', () => image.remove(), { once: true });
    image.src = jeu.banniere;
    cadre.append(image);
  }
  return cadre;
}

// ---------------------------------------------------------------- playing

// A launch in flight, and the few seconds after it, ignore further launches
// of the same game: a double-click or an impatient second press starts it once.
const DUREE_GARDE_LANCEMENT = 3000;
const lancements = new Set();

function montrerLancement(executable, enCours) {
  for (const carte of document.querySelectorAll('.carte')) {
    if (carte.dataset.executable !== executable) continue;
    carte.classList.toggle('lancement', enCours);
    carte.querySelector('.jouer .libelle').textContent = enCours ? 'Lancement…' : 'Jouer';
  }
  const fiche = document.querySelector('[data-action="jouer"]');
  if (fiche && fiche.dataset.executable === executable) {
    fiche.disabled = enCours;
    fiche.querySelector('.libelle').textContent = enCours ? 'Lancement…' : 'Jouer';
  }
}

async function jouer(jeu) {
  if (lancements.has(jeu.executable)) return null;
  lancements.add(jeu.executable);
  montrerLancement(jeu.executable, true);
  try {
    const resultat = await api().lancer_jeu(jeu.executable);
    if (resultat === REPONSES.ok) {
      noterLancement(jeu);
      document.dispatchEvent(new CustomEvent('kestravon:marques'));
      annoncer(fr`« ${jeu.nom} » est lancé.`);
    } else {
      annoncer(expliquerEchecLancement(jeu, resultat), true);
    }
    return resultat;
  } finally {
    setTimeout(() => {
      lancements.delete(jeu.executable);
      montrerLancement(jeu.executable, false);
    }, DUREE_GARDE_LANCEMENT);
  }
}

async function ouvrirDossier(jeu) {
  const dossier = dossierDuJeu(jeu.executable);
  if (dossier === null) {
    annoncer(fr`Le dossier de « ${jeu.nom} » est inconnu : son chemin « ${jeu.executable} » ne nomme aucun dossier.`, true);
    return null;
  }
  const resultat = await api().lancer_jeu(dossier);
  if (resultat === REPONSES.ok) {
    annoncer(fr`Dossier de « ${jeu.nom} » ouvert.`);
  } else {
    annoncer(fr`Le dossier de « ${jeu.nom} » (${dossier}) ne s'ouvre pas : ${raisonDEchec(resultat)}.`,
      true);
  }
  return resultat;
}

// The card's menu: what a player does with a game without opening its page.
// Pages showing cards redraw them on "kestravon:marques" (a favourite or a
// hidden game changed).
function ouvrirMenuDeJeu(jeu, position, origine) {
  const estFavori = favoris().has(jeu.executable);
  const marquer = (basculement, annonce) => () => {
    basculement(jeu.executable);
    annoncer(annonce);
    document.dispatchEvent(new CustomEvent('kestravon:marques'));
  };
  ouvrirMenu(`Actions pour ${jeu.nom}`, [
    { libelle: 'Jouer', action: () => jouer(jeu) },
    {
      libelle: estFavori ? 'Retirer des favoris' : 'Ajouter aux favoris',
      action: marquer(basculerFavori,
        estFavori ? fr`« ${jeu.nom} » n'est plus un favori.` : fr`« ${jeu.nom} » est un favori.`),
    },
    { libelle: 'Ouvrir le dossier', action: () => ouvrirDossier(jeu) },
    { libelle: 'Voir la fiche', action: () => { location.href = lienDetail(jeu); } },
    {
      libelle: 'Masquer',
      action: marquer(basculerMasque,
        fr`« ${jeu.nom} » est masqué. Pour le revoir : Réglages, Jeux masqués.`),
    },
  ], position, origine);
}

// ---------------------------------------------------------------- the grid

// How long a first click waits for a second one before it opens the game's
// page: a double-click plays instead.
const DELAI_DOUBLE_CLIC = 300;

// A card: a click on it opens the game's page; double-click, Enter and its
// Play button (shown on hover and focus) start the game.
function carteJeu(jeu, estFavori, details = [jeu.plateforme, tempsDeJeu(jeu)].filter(Boolean).join(' · ')) {
  const carte = element('li', 'carte');
  carte.dataset.executable = jeu.executable;
  const selection = element('button', 'selection');
  selection.type = 'button';
  selection.setAttribute('aria-label', fr`${jeu.nom} : ouvrir sa fiche (Entrée ou double-clic pour jouer)`);
  const nom = element('span', 'nom', jeu.nom);
  nom.title = jeu.nom;  // the whole name, when the card cuts it short
  selection.append(couverture(jeu), nom, element('span', 'details', details));
  let minuterie;
  selection.addEventListener('click', (e) => {
    if (e.detail > 1) return;  // the second click of a double-click
    clearTimeout(minuterie);
    minuterie = setTimeout(() => { location.href = lienDetail(jeu); }, e.detail === 1 ? DELAI_DOUBLE_CLIC : 0);
  });
  selection.addEventListener('dblclick', () => {
    clearTimeout(minuterie);
    jouer(jeu);
  });
  selection.addEventListener('keydown', (e) => {
    if (e.key === 'Enter') {
      e.preventDefault();
      jouer(jeu);
    } else if (e.key === 'ContextMenu' || (e.key === 'F10' && e.shiftKey)) {
      e.preventDefault();
      const cadre = selection.getBoundingClientRect();
      ouvrirMenuDeJeu(jeu, { x: cadre.left + 12, y: cadre.top + 12 }, selection);
    }
  });
  const zone = element('div', 'zone-jouer');
  const bouton = element('button', 'jouer');
  bouton.type = 'button';
  bouton.setAttribute('aria-label', `Jouer à ${jeu.nom}`);
  bouton.append(icone('open_in_app'), element('span', 'libelle', 'Jouer'));
  bouton.addEventListener('click', () => jouer(jeu));
  zone.append(bouton);
  const plus = element('button', 'menu-carte');
  plus.type = 'button';
  plus.setAttribute('aria-haspopup', 'menu');
  plus.setAttribute('aria-label', `Actions pour ${jeu.nom}`);
  plus.append(icone('more'));
  plus.addEventListener('click', () => {
    const cadre = plus.getBoundingClientRect();
    ouvrirMenuDeJeu(jeu, { x: cadre.left, y: cadre.bottom + 4 }, plus);
  });
  carte.addEventListener('contextmenu', (e) => {
    e.preventDefault();
    ouvrirMenuDeJeu(jeu, { x: e.clientX, y: e.clientY }, selection);
  });
  carte.append(selection, zone, plus);
  if (estFavori) {
    const marque = element('span', 'marque-favori');
    marque.setAttribute('role', 'img');
    marque.setAttribute('aria-label', 'Favori');
    carte.append(marque);
  }
  if (lancements.has(jeu.executable)) {
    carte.classList.add('lancement');
    bouton.querySelector('.libelle').textContent = 'Lancement…';
  }
  return carte;
}

// The page's grid: cards are kept by what they show, so searching, sorting
// and a refresh that finds the same games reuse them (and their decoded covers).
let grille = null;
let favorisAffiches = new Set();  // read once for each showing, not for each card
const cleDeCarte = (jeu) => JSON.stringify([jeu.nom, jeu.plateforme, jeu.executable, jeu.banniere,
  jeu.temps_de_jeu, jeu.dernier_lancement, favorisAffiches.has(jeu.executable)]);

// `note` follows the count of games shown (hidden games, for one).
function afficherGrille(jeux, vide, note = '') {
  favorisAffiches = favoris();
  grille ??= new GrilleVirtuelle(document.getElementById('jeux'),
    (jeu) => carteJeu(jeu, favorisAffiches.has(jeu.executable)), cleDeCarte);
  grille.montrer(jeux);
  const etat = document.getElementById('etat');
  etat.textContent = (jeux.length === 0 ? vide : `${jeux.length} jeu${jeux.length > 1 ? 'x' : ''}`)
    + (note ? ` · ${note}` : '');
  etat.classList.toggle('vide', jeux.length === 0);
}

const nombreDeMasques = (n) => (n === 0 ? '' : `${n} masqué${n > 1 ? 's' : ''} (Réglages, Jeux masqués)`);

// The row of the last games played, above the library; hidden while the
// player searches or filters.
const RECENTS_MAX = 10;
function afficherRecents(jeux) {
  const section = document.getElementById('recents');
  if (jeux.length === 0) {  // searching: no history to read on each key press
    section.hidden = true;
    return;
  }
  const dates = datesDesLancements();
  const recents = jeux.filter((jeu) => dernierePartie(jeu, dates) > 0)
    .sort((a, b) => dernierePartie(b, dates) - dernierePartie(a, dates)).slice(0, RECENTS_MAX);
  section.hidden = recents.length === 0;
  // Kept by what they show, like the grid's: a refresh does not make them again.
  const avant = cartesRecentes;
  cartesRecentes = new Map();
  document.getElementById('jeux-recents').replaceChildren(...recents.map((jeu) => {
    const quand = datePartie(dernierePartie(jeu, dates));
    const cle = cleDeCarte(jeu) + quand;
    const carte = avant.get(cle) ?? carteJeu(jeu, favorisAffiches.has(jeu.executable), quand);
    cartesRecentes.set(cle, carte);
    return carte;
  }));
}
let cartesRecentes = new Map();

// Arrows move through the grid, row by row as it is laid out.
function deplacerDansGrille(evenement) {
  const carte = document.activeElement && document.activeElement.closest && document.activeElement.closest('.carte');
  const rangee = carte && carte.closest('.rangee');
  if (rangee && (evenement.key === 'ArrowLeft' || evenement.key === 'ArrowRight')) {
    const voisine = evenement.key === 'ArrowLeft' ? carte.previousElementSibling : carte.nextElementSibling;
    voisine?.querySelector('.selection').focus();
    return true;
  }
  if (!grille || !carte || !grille.liste.contains(carte)) return false;
  const i = grille.indiceDe(carte.dataset.executable);
  const colonnes = grille.geometrie ? grille.geometrie.colonnes : 1;
  const pas = { ArrowLeft: -1, ArrowRight: 1, ArrowUp: -colonnes, ArrowDown: colonnes }[evenement.key];
  const cible = grille.amener(Math.min(grille.jeux.length - 1, Math.max(0, i + pas)));
  if (cible) cible.querySelector('.selection').focus({ preventScroll: true });
  return true;
}

// ---------------------------------------------------------------- pages

// Search as you type; Escape clears the field.
function brancherRecherche(recherche, afficher) {
  recherche.addEventListener('input', afficher);
  recherche.addEventListener('keydown', (e) => {
    if (e.key === 'Escape') {
      recherche.value = '';
      afficher();
    }
  });
}

// Runs `f` once the page has painted: a refresh behind never delays what the
// player sees first.
const apresImage = (f) => new Promise((fini) => requestAnimationFrame(() => setTimeout(() => fini(f()), 0)));

async function initBibliotheque() {
  const recherche = document.getElementById('recherche');
  const tri = document.getElementById('tri');
  const origine = document.getElementById('origine');
  const favorisSeulement = document.getElementById('favoris-seulement');
  const sens = document.getElementById('sens');
  const liste = document.getElementById('jeux');
  tri.value = reglages().tri;
  let jeux = [];
  const inverse = () => sens.getAttribute('aria-pressed') === 'true';
  const montrerSens = (inverser) => {
    sens.setAttribute('aria-pressed', String(inverser));
    sens.querySelector('[aria-hidden]').textContent = inverser ? '↑' : '↓';
  };

  // Sorted once for each order, not on every key press.
  let trie = null;
  const afficher = () => {
    const mots = cleDeRecherche(recherche.value.trim());
    const f = favoris();
    const m = masques();
    trie ??= trier(jeux, tri.value, inverse());
    let caches = 0;
    const visibles = trie.filter((jeu) => {
      if (!nomCorrespond(jeu, mots) || (origine.value && jeu.plateforme !== origine.value)
        || (favorisSeulement.checked && !f.has(jeu.executable))) return false;
      if (m.has(jeu.executable)) ++caches;
      return !m.has(jeu.executable);
    });
    afficherGrille(visibles, jeux.length === 0 ? 'Aucun jeu trouvé.' : 'Aucun jeu ne correspond à ces critères.',
      nombreDeMasques(caches));
    const filtre = mots || origine.value || favorisSeulement.checked;
    afficherRecents(filtre ? [] : jeux.filter((jeu) => !m.has(jeu.executable)));
    document.getElementById('premier-lancement').hidden = jeux.length > 0;
  };
  // In the background (coming back), the cards stay as they are until the
  // scan is done, and the player's place stays where it is.
  const actualiser = async (enFond = false) => {
    const bouton = document.querySelector('[data-action="actualiser"]');
    bouton.disabled = true;
    liste.setAttribute('aria-busy', 'true');
    if (!enFond) {
      document.body.classList.add('chargement');
      document.getElementById('etat').textContent = 'Recherche des jeux…';
    }
    try {
      jeux = await catalogue(true);
    } finally {
      bouton.disabled = false;
      liste.removeAttribute('aria-busy');
      document.body.classList.remove('chargement');
    }
    const place = enFond ? placeDansLaBibliotheque() : null;
    trie = null;
    afficher();
    preparerRecherche(jeux);
    if (place) revenirA(place);
  };

  document.getElementById('etat').after(premierLancement());
  brancherRecherche(recherche, afficher);
  tri.addEventListener('change', () => {
    trie = null;
    afficher();
  });
  for (const champ of [origine, favorisSeulement]) champ.addEventListener('change', afficher);
  sens.addEventListener('click', () => {
    montrerSens(!inverse());
    trie = null;
    afficher();
  });
  document.querySelector('[data-action="actualiser"]').addEventListener('click', () => actualiser());
  document.addEventListener('kestravon:catalogue', () => actualiser());
  document.addEventListener('kestravon:marques', () => {
    trie = null;  // a launch changes the order by last game played
    afficher();
  });
  window.addEventListener('pagehide', () => ecrireJson(sessionStorage, CLES.place, placeDansLaBibliotheque()));
  // Back from the engine's page cache the page is as it was left: the search
  // field gets its text again (an engine may empty it), and the catalogue is
  // refreshed behind.
  window.addEventListener('pageshow', (e) => {
    if (!e.persisted) return;
    const place = lireJson(sessionStorage, CLES.place, null);
    if (place && typeof place.recherche === 'string' && recherche.value !== place.recherche) {
      recherche.value = place.recherche;
      afficher();
    }
    apresImage(() => actualiser(true));
  });

  // At start and coming back, the last catalogue shows at once (with, coming
  // back, its search, sort and filters and the player's place); a scan
  // refreshes it behind.
  const memo = lireJson(localStorage, CLES.catalogue, null);
  const place = lireJson(sessionStorage, CLES.place, null);
  if (!Array.isArray(memo)) return actualiser();
  jeux = memo.map(jeuAffichable);
  trie = null;
  if (place && typeof place === 'object') {
    recherche.value = typeof place.recherche === 'string' ? place.recherche : '';
    if (TRIS.includes(place.tri)) tri.value = place.tri;
    origine.value = ['Steam', 'Personnalisé'].includes(place.origine) ? place.origine : '';
    favorisSeulement.checked = place.favoris === true;
    montrerSens(place.inverse === true);
  }
  afficher();
  if (place && typeof place === 'object') revenirA(place);
  return apresImage(() => actualiser(true));
}

// Where the player is in the library: the card in focus (or the first one in
// view) and how far from the top of the window it is, with the search, sort
// and filters.
function placeDansLaBibliotheque() {
  const cartesVues = [...document.querySelectorAll('.grille .carte')];
  const active = document.activeElement && document.activeElement.closest && document.activeElement.closest('.carte');
  const reperee = active || cartesVues.find((c) => c.getBoundingClientRect().bottom > 0);
  return {
    executable: reperee ? reperee.dataset.executable : null,
    haut: reperee ? reperee.getBoundingClientRect().top : 0,
    focus: Boolean(active),
    recherche: document.getElementById('recherche').value,
    tri: document.getElementById('tri').value,
    origine: document.getElementById('origine').value,
    favoris: document.getElementById('favoris-seulement').checked,
    inverse: document.getElementById('sens').getAttribute('aria-pressed') === 'true',
  };
}

// Scrolls so that the card is where it was, and gives it the focus back.
function revenirA(place) {
  if (!grille) return;
  const carte = grille.amener(grille.indiceDe(place.executable), Number.isFinite(place.haut) ? place.haut : 0);
  if (carte && place.focus) carte.querySelector('.selection').focus({ preventScroll: true });
}

// An empty library on first run: where Steam was looked for (the page's own
// knowledge of the program's rules, by system) and how to add a game.
function premierLancement() {
  const section = element('section', 'premier-lancement');
  section.id = 'premier-lancement';
  section.hidden = true;
  const cle = 'HKEY_LOCAL_MACHINE\\SOFTWARE\\WOW6432Node\\Valve\\Steam';
  const ou = /Windows/.test(navigator.userAgent)
    ? [
      'KESTRAVON a cherché Steam dans le registre de Windows, clé ', element('code', '', cle),
      ', valeur ', element('code', '', 'InstallPath'),
      ', et n\'y a trouvé aucun jeu. Installez Steam et vos jeux, ou ajoutez-les à la main.',
    ]
    : [
      'KESTRAVON a cherché Steam dans le préfixe Wine (', element('code', '', '$WINEPREFIX'),
      ', ou ', element('code', '', '~/.wine'), ' s\'il n\'est pas défini), dans son registre ',
      element('code', '', 'system.reg'), ', clé ', element('code', '', cle), ', valeur ',
      element('code', '', 'InstallPath'),
      ', et n\'y a trouvé aucun jeu. Installez Steam et vos jeux dans ce préfixe avec Wine, ou ajoutez-les à la main.',
    ];
  const texte = element('p');
  texte.append(...ou);
  const ajouter = element('button', 'bouton principal');
  ajouter.type = 'button';
  ajouter.append(icone('add'), element('span', '', 'Ajouter un jeu'));
  ajouter.addEventListener('click', () => ouvrirAjout(''));
  section.append(
    element('h2', '', 'Bienvenue dans KESTRAVON'),
    texte,
    element('p', '', fr`Pour ajouter un jeu, donnez son nom et le chemin de son exécutable : tapé, collé, `
      + 'ou rempli en déposant le fichier sur la fenêtre.'),
    ajouter);
  return section;
}

async function initFavoris() {
  const tous = await catalogue(false);
  const afficher = () => {
    const f = favoris();
    const m = masques();
    const jeux = tous.filter((jeu) => f.has(jeu.executable));
    afficherGrille(jeux.filter((jeu) => !m.has(jeu.executable)),
      fr`Aucun favori. Ajoutez-en par le menu « … » d'un jeu ou depuis sa fiche.`,
      nombreDeMasques(jeux.filter((jeu) => m.has(jeu.executable)).length));
  };
  document.addEventListener('kestravon:marques', afficher);
  afficher();
}

async function initDetail() {
  const executable = new URLSearchParams(location.search).get('executable') ?? '';
  const chercher = async (forcer) => (await catalogue(forcer)).find((jeu) => jeu.executable === executable);
  const jeu = (await chercher(false)) ?? (await chercher(true));
  if (!jeu) {
    document.getElementById('etat').textContent = 'Ce jeu n\'est plus dans la bibliothèque.';
    return;
  }
  document.title = `${jeu.nom} · KESTRAVON`;
  document.getElementById('fiche-couverture').append(couverture(jeu));
  document.getElementById('fiche-nom').textContent = jeu.nom;
  document.getElementById('fiche-origine').textContent = jeu.plateforme;
  document.getElementById('fiche-temps').textContent = tempsDeJeu(jeu);
  const derniere = dernierePartie(jeu, datesDesLancements());
  document.getElementById('fiche-derniere').textContent =
    derniere > 0 ? datePartie(derniere) : jeu.date_inconnue ? 'Inconnue' : 'Jamais';
  if (derniere > 0) document.getElementById('fiche-derniere').title = dateFrancaise(derniere);
  document.getElementById('fiche-executable').textContent = controlesVisibles(jeu.executable);
  document.getElementById('fiche').hidden = false;

  const favori = document.querySelector('[data-action="favori"]');
  const montrerFavori = (estFavori) => {
    favori.setAttribute('aria-pressed', String(estFavori));
    favori.querySelector('.icone').src = `icons/${estFavori ? 'favorite_remove' : 'favorite_add'}.svg`;
    favori.querySelector('.libelle').textContent = estFavori ? 'Retirer des favoris' : 'Ajouter aux favoris';
  };
  montrerFavori(favoris().has(jeu.executable));
  favori.addEventListener('click', () => montrerFavori(basculerFavori(jeu.executable)));
  const jouerIci = document.querySelector('[data-action="jouer"]');
  jouerIci.dataset.executable = jeu.executable;
  jouerIci.addEventListener('click', () => jouer(jeu));
  document.querySelector('[data-action="dossier"]').addEventListener('click', () => ouvrirDossier(jeu));
  const masquer = document.querySelector('[data-action="masquer"]');
  const montrerMasque = (estMasque) => {
    masquer.setAttribute('aria-pressed', String(estMasque));
    masquer.querySelector('.libelle').textContent = estMasque ? 'Afficher dans la bibliothèque' : 'Masquer';
  };
  montrerMasque(masques().has(jeu.executable));
  masquer.addEventListener('click', () => {
    const estMasque = basculerMasque(jeu.executable);
    montrerMasque(estMasque);
    annoncer(estMasque ? fr`« ${jeu.nom} » est masqué de la bibliothèque.`
      : fr`« ${jeu.nom} » est de nouveau dans la bibliothèque.`);
  });
}

function ligneListe(titre, sousTitre, lien) {
  const li = element('li', 'ligne');
  const nom = lien ? element('a', 'nom', titre) : element('span', 'nom', titre);
  if (lien) nom.href = lien;
  li.append(nom, element('span', 'details', sousTitre));
  return li;
}

// One list: the games played, by Steam's record or launched from here, the
// most recent first; launches of games the library no longer has keep the
// name they had.
async function initHistorique() {
  const jeux = await catalogue(false);
  const dates = datesDesLancements();
  const connus = new Set(jeux.map((jeu) => jeu.executable));
  const lignes = jeux.filter((jeu) => dernierePartie(jeu, dates) > 0).map((jeu) => ({
    date: dernierePartie(jeu, dates), nom: jeu.nom, lien: lienDetail(jeu), suite: tempsDeJeu(jeu),
  }));
  const vus = new Set();
  for (const l of historique()) {
    if (connus.has(l.executable) || vus.has(l.executable)) continue;
    vus.add(l.executable);
    const secondes = Number(l.date) / 1000;
    lignes.push({ date: dateMontrable(secondes) && secondes > 0 ? secondes : null, nom: String(l.nom ?? ''),
      lien: null, suite: 'n\'est plus dans la bibliothèque' });
  }
  lignes.sort((a, b) => (b.date ?? 0) - (a.date ?? 0));
  document.getElementById('parties').replaceChildren(...(lignes.length
    ? lignes.map((l) => {
      const quand = l.date === null ? 'Date inconnue' : datePartie(l.date);
      const ligne = ligneListe(l.nom, `${quand} · ${l.suite}`, l.lien);
      if (l.date !== null) ligne.title = dateFrancaise(l.date);
      return ligne;
    })
    : [element('li', 'vide', fr`Aucune partie pour l'instant : ni Steam ni KESTRAVON n'ont lancé de jeu.`)]));
}

async function initMods() {
  const recherche = document.getElementById('recherche');
  const jeux = await catalogue(false);
  const afficher = () => {
    const mots = cleDeRecherche(recherche.value.trim());
    const visibles = jeux.filter((jeu) => nomCorrespond(jeu, mots));
    document.getElementById('mods').replaceChildren(...visibles.map((jeu) => {
      const li = ligneListe(jeu.nom, dossierDuJeu(jeu.executable) ?? jeu.executable);
      const bouton = element('button', 'bouton');
      bouton.type = 'button';
      bouton.append(icone('open_in_app'), 'Ouvrir le dossier');
      bouton.setAttribute('aria-label', `Ouvrir le dossier de ${jeu.nom}`);
      bouton.addEventListener('click', () => ouvrirDossier(jeu));
      li.append(bouton);
      return li;
    }));
    document.getElementById('etat').textContent = visibles.length ? '' : 'Aucun jeu.';
  };
  brancherRecherche(recherche, afficher);
  afficher();
}

function initReglages() {
  const formulaire = document.getElementById('reglages');
  const r = reglages();
  formulaire.elements.densite.value = r.densite;
  formulaire.elements.tri.value = r.tri;
  formulaire.addEventListener('change', () => {
    ecrireJson(localStorage, CLES.reglages,
      { densite: formulaire.elements.densite.value, tri: formulaire.elements.tri.value });
    appliquerDensite();
    annoncer('Réglages enregistrés.');
  });
  // Clearing asks for a second click within a few seconds.
  const effacement = (action, cle, fait) => {
    const bouton = document.querySelector(`[data-action="${action}"]`);
    const libelle = bouton.textContent;
    let minuterie;
    bouton.addEventListener('click', () => {
      if (!bouton.classList.contains('a-confirmer')) {
        bouton.classList.add('a-confirmer');
        bouton.textContent = 'Confirmer l\'effacement';
        minuterie = setTimeout(() => { bouton.classList.remove('a-confirmer'); bouton.textContent = libelle; }, 5000);
        return;
      }
      clearTimeout(minuterie);
      localStorage.removeItem(cle);
      bouton.classList.remove('a-confirmer');
      bouton.textContent = libelle;
      annoncer(fait);
    });
  };
  effacement('effacer-historique', CLES.historique, 'Historique effacé.');
  effacement('effacer-favoris', CLES.favoris, 'Favoris effacés.');
  return montrerJeuxMasques();
}

// Hidden games, by name (or by path when the library no longer has them),
// each with a button to show it again.
async function montrerJeuxMasques() {
  const liste = document.getElementById('jeux-masques');
  // The catalogue only names hidden games: with none, no scan.
  const jeux = masques().size > 0 ? await catalogue(false) : [];
  const noms = new Map(jeux.map((jeu) => [jeu.executable, jeu.nom]));
  const afficher = () => {
    const m = [...masques()];
    liste.replaceChildren(...(m.length ? m.map((executable) => {
      const nom = noms.get(executable) ?? executable;
      const ligne = ligneListe(nom, noms.has(executable) ? executable : 'n\'est plus dans la bibliothèque');
      const bouton = element('button', 'bouton', 'Afficher');
      bouton.type = 'button';
      bouton.setAttribute('aria-label', `Afficher ${nom} dans la bibliothèque`);
      bouton.addEventListener('click', () => {
        basculerMasque(executable);
        annoncer(fr`« ${nom} » est de nouveau dans la bibliothèque.`);
        afficher();
        liste.querySelector('button')?.focus();
      });
      ligne.append(bouton);
      return ligne;
    }) : [element('li', 'vide', fr`Aucun jeu masqué. Le menu « … » d'un jeu permet de le masquer.`)]));
  };
  afficher();
}

// ---------------------------------------------------------------- shared parts

// Each page is known by its file's name (its body's data-page).
const NAVIGATION = [
  ['index', 'home', 'Bibliothèque'],
  ['favorites', 'favorites', 'Favoris'],
  ['history', 'history', 'Historique'],
  ['mods', 'dev', 'Mods'],
  ['settings', 'settings', 'Réglages'],
];

const RACCOURCIS = [
  ['← → ↑ ↓', 'Se déplacer dans la grille'],
  ['Entrée', 'Jouer au jeu choisi (ou double-clic)'],
  ['Alt + ←', 'Revenir en arrière (ou Retour arrière, ou le bouton « précédent » de la souris)'],
  ['/', 'Rechercher'],
  ['Échap', 'Effacer la recherche, fermer une fenêtre'],
  ['Ctrl + +, Ctrl + −, Ctrl + 0', 'Agrandir, réduire, remettre à la taille normale'],
  ['Maj + F10', 'Menu du jeu choisi (ou clic droit)'],
  ['?', 'Afficher ces raccourcis'],
];

function initEntete(page) {
  const entete = document.querySelector('header.entete');
  const marque = element('a', 'marque');
  marque.href = 'index.html';
  // Narrow windows show some of these as icons alone: each keeps its name.
  marque.setAttribute('aria-label', 'KESTRAVON');
  marque.append(icone('logo'), element('span', 'nom-marque', 'KESTRAVON'));
  const nav = element('nav', 'navigation');
  nav.setAttribute('aria-label', 'Navigation principale');
  for (const [id, nomIcone, libelle] of NAVIGATION) {
    const lien = element('a', 'lien-nav');
    lien.href = `${id}.html`;
    if (id === page) lien.setAttribute('aria-current', 'page');
    lien.setAttribute('aria-label', libelle);
    lien.append(icone(nomIcone), element('span', 'libelle', libelle));
    nav.append(lien);
  }
  const ajouter = element('button', 'bouton principal');
  ajouter.type = 'button';
  ajouter.dataset.action = 'ajouter';
  ajouter.setAttribute('aria-label', 'Ajouter un jeu');
  ajouter.append(icone('add'), element('span', 'libelle', 'Ajouter un jeu'));
  ajouter.addEventListener('click', () => ouvrirAjout(''));
  const aide = element('button', 'bouton discret');
  aide.type = 'button';
  aide.dataset.action = 'raccourcis';
  aide.setAttribute('aria-label', 'Raccourcis clavier');
  aide.title = 'Raccourcis clavier (?)';
  aide.append(element('span', '', '?'));
  aide.addEventListener('click', ouvrirRaccourcis);
  entete.append(marque, nav, ajouter, aide);
}

function dialogue(id, titre) {
  const d = element('dialog', 'dialogue');
  d.id = id;
  d.setAttribute('aria-labelledby', `${id}-titre`);
  const h = element('h2', '', titre);
  h.id = `${id}-titre`;
  d.append(h);
  document.body.append(d);
  return d;
}

function ouvrirRaccourcis() {
  const d = document.getElementById('raccourcis') ?? (() => {
    const nouveau = dialogue('raccourcis', 'Raccourcis clavier');
    const liste = element('dl', 'raccourcis');
    for (const [touche, effet] of RACCOURCIS) liste.append(element('dt', '', touche), element('dd', '', effet));
    const fermer = element('button', 'bouton', 'Fermer');
    fermer.type = 'button';
    fermer.addEventListener('click', () => nouveau.close());
    nouveau.append(liste, fermer);
    return nouveau;
  })();
  if (!d.open) d.showModal();
}

const PROGRAMME_WINDOWS = /\.(exe|bat|cmd|com|lnk|msi)$/i;

function ouvrirAjout(chemin) {
  const d = document.getElementById('ajout') ?? (() => {
    const nouveau = dialogue('ajout', 'Ajouter un jeu');
    const formulaire = element('form', 'formulaire');
    formulaire.method = 'dialog';
    const champ = (nom, libelle, indication) => {
      const label = element('label', '', libelle);
      const input = element('input');
      input.name = nom;
      input.autocomplete = 'off';
      input.spellcheck = false;
      input.placeholder = indication;
      label.append(input);
      return label;
    };
    const message = element('p', 'message-erreur');
    message.setAttribute('role', 'alert');
    const actions = element('div', 'fiche-actions');
    const annuler = element('button', 'bouton', 'Annuler');
    annuler.type = 'button';
    annuler.addEventListener('click', () => nouveau.close());
    const valider = element('button', 'bouton principal', 'Ajouter');
    valider.type = 'submit';
    actions.append(annuler, valider);
    formulaire.append(champ('nom', 'Nom du jeu', 'Mon jeu'),
      champ('chemin', 'Chemin de l\'exécutable', 'C:\\Jeux\\MonJeu\\jeu.exe'),
      element('p', 'aide', 'Vous pouvez aussi déposer le fichier du jeu sur la fenêtre.'), message, actions);
    // The error names its field: marked, focused, and cleared once edited.
    const refuser = (texte, champFautif) => {
      message.textContent = texte;
      for (const input of formulaire.querySelectorAll('input')) input.removeAttribute('aria-invalid');
      if (champFautif) {
        champFautif.setAttribute('aria-invalid', 'true');
        champFautif.focus();
      }
    };
    formulaire.addEventListener('input', (e) => {
      e.target.removeAttribute('aria-invalid');
      if (e.target.name !== 'chemin') return;
      delete formulaire.dataset.confirme;
      valider.textContent = 'Ajouter';
    });
    formulaire.addEventListener('submit', async (e) => {
      e.preventDefault();
      const { nom, chemin } = formulaire.elements;
      if (!nom.value.trim()) return refuser('Donnez un nom au jeu.', nom);
      if (!chemin.value.trim()) return refuser('Indiquez le chemin de l\'exécutable du jeu.', chemin);
      // The add takes any file or folder; a player rarely means one that is not a program.
      if (!PROGRAMME_WINDOWS.test(chemin.value.trim()) && formulaire.dataset.confirme !== chemin.value) {
        formulaire.dataset.confirme = chemin.value;
        valider.textContent = 'Ajouter quand même';
        return refuser(fr`Ce chemin n'est pas celui d'un programme Windows (.exe, .bat, .cmd, .com, .lnk, .msi) : `
          + fr`KESTRAVON l'ouvrira avec le programme associé. Cliquez sur « Ajouter quand même » pour confirmer.`, chemin);
      }
      valider.disabled = true;
      try {
        const connus = await catalogue(false);
        const resultat = await api().ajouter_jeu_manuel(nom.value, chemin.value);
        if (resultat && resultat.succes) {
          const jeu = jeuAffichable(resultat.jeu);
          // A stored executable answers success with the stored record: nothing was added.
          const existant = connus.find((j) => j.executable === jeu.executable);
          if (existant) return refuser(fr`Ce jeu est déjà dans la bibliothèque : « ${existant.nom} ».`, chemin);
          nouveau.close();
          formulaire.reset();
          delete formulaire.dataset.confirme;
          valider.textContent = 'Ajouter';
          annoncer(fr`« ${jeu.nom} » a été ajouté.`);
          localStorage.removeItem(CLES.catalogue);
          document.dispatchEvent(new CustomEvent('kestravon:catalogue'));
        } else {
          const texte = String(resultat && resultat.message);
          if (texte === REPONSES.executableIntrouvable) {
            refuser(fr`Exécutable introuvable : aucun fichier n'est à ce chemin. Vérifiez-le, ou déposez le fichier `
              + 'du jeu sur la fenêtre.', chemin);
          } else {
            refuser(texte, null);
          }
        }
      } finally {
        valider.disabled = false;
      }
    });
    nouveau.append(formulaire);
    return nouveau;
  })();
  d.querySelector('.message-erreur').textContent = '';
  for (const input of d.querySelectorAll('input')) input.removeAttribute('aria-invalid');
  if (chemin) d.querySelector('input[name="chemin"]').value = chemin;
  if (!d.open) d.showModal();
  d.querySelector('input[name="nom"]').focus();
}

// A file dropped on the window: its path fills the add form.
function cheminDepuisUri(uri) {
  if (!uri.startsWith('file://')) return '';
  let chemin = decodeURIComponent(uri.slice('file://'.length).replace(/^localhost/, ''));
  if (/^\/[A-Za-z]:/.test(chemin)) chemin = chemin.slice(1).replaceAll('/', '\\');
  return chemin;
}

function initDepot() {
  window.addEventListener('dragover', (e) => e.preventDefault());
  window.addEventListener('drop', (e) => {
    e.preventDefault();
    const uri = (e.dataTransfer.getData('text/uri-list') || '').split(/\r?\n/).find((l) => l && !l.startsWith('#'));
    const chemin = uri ? cheminDepuisUri(uri.trim()) : '';
    if (chemin) ouvrirAjout(chemin); else annoncer('Déposez le fichier d\'un jeu pour l\'ajouter.', true);
  });
}

function initClavier() {
  // The usual gestures go back: Alt+Left, Backspace outside a text field,
  // and the mouse's back button.
  document.addEventListener('mouseup', (e) => {
    if (e.button !== 3) return;
    e.preventDefault();
    history.back();
  });
  document.addEventListener('keydown', (e) => {
    const champ = e.target.closest && e.target.closest('input, select, textarea');
    if ((e.altKey && e.key === 'ArrowLeft') || (e.key === 'Backspace' && !champ && !e.ctrlKey && !e.altKey)) {
      if (document.querySelector('dialog[open]')) return;
      e.preventDefault();
      history.back();
      return;
    }
    if (e.ctrlKey || e.altKey || e.metaKey) return;
    const alerte = document.getElementById('alerte');
    if (e.key === 'Escape' && alerte && !alerte.hidden && !document.querySelector('dialog[open]')) {
      alerte.hidden = true;
      return;
    }
    if (champ || document.querySelector('dialog[open]')) return;
    if (e.key === '/') {
      const recherche = document.getElementById('recherche');
      if (recherche) {
        e.preventDefault();
        recherche.focus();
      }
    } else if (e.key === '?') {
      e.preventDefault();
      ouvrirRaccourcis();
    } else if (e.key.startsWith('Arrow') && deplacerDansGrille(e)) {
      e.preventDefault();
    }
  });
}

function appliquerDensite() {
  document.body.dataset.densite = reglages().densite;
}

const PAGES = {
  'index': initBibliotheque,
  'favorites': initFavoris,
  'game-detail': initDetail,
  'history': initHistorique,
  'mods': initMods,
  'settings': initReglages,
};

function initPage() {
  const page = document.body.dataset.page;
  appliquerDensite();
  initEntete(page);
  initClavier();
  initDepot();
  // Pages other than the library show a fresh catalogue after an add.
  if (page !== 'index') document.addEventListener('kestravon:catalogue', () => location.reload());
  Promise.resolve()
    .then(() => PAGES[page] && PAGES[page]())
    .catch((erreur) => annoncer(fr`Erreur : ${(erreur && erreur.message) || erreur}`, true));
}

initPage();
