// The launcher's pages. Everything the program knows comes through
// window.kestravon.api; favourites, history and settings are the page's own,
// kept in localStorage. Record data is only ever set as text or as a
// property, never as markup.
'use strict';

const api = () => window.kestravon.api;

const CLES = {
  catalogue: 'kestravon.catalogue',  // sessionStorage: the last scan, for the other pages
  place: 'kestravon.place',  // sessionStorage: where the player was in the library, to come back to
  favoris: 'kestravon.favoris',
  historique: 'kestravon.historique',
  reglages: 'kestravon.reglages',
};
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
  } catch (e) {
    // Storage full or refused: the page works on without it.
  }
}

function reglages() {
  const r = lireJson(localStorage, CLES.reglages, {});
  return {
    densite: DENSITES.includes(r.densite) ? r.densite : 'normale',
    tri: TRIS.includes(r.tri) ? r.tri : 'nom',
  };
}

function favoris() {
  const liste = lireJson(localStorage, CLES.favoris, []);
  return new Set(Array.isArray(liste) ? liste.filter((e) => typeof e === 'string') : []);
}

function basculerFavori(executable) {
  const f = favoris();
  if (f.has(executable)) f.delete(executable); else f.add(executable);
  ecrireJson(localStorage, CLES.favoris, [...f]);
  return f.has(executable);
}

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

// Each record's key is made once, not on every key press.
const clesDeRecherche = new WeakMap();
function nomCorrespond(jeu, mots) {
  if (!mots) return true;
  if (!clesDeRecherche.has(jeu)) clesDeRecherche.set(jeu, cleDeRecherche(jeu.nom));
  return clesDeRecherche.get(jeu).includes(mots);
}

function jeuAffichable(brut) {
  const texte = (v) => (typeof v === 'string' ? v : v == null ? '' : String(v));
  const jeu = brut && typeof brut === 'object' ? brut : {};
  return {
    nom: texte(jeu.nom),
    plateforme: texte(jeu.plateforme),
    executable: texte(jeu.executable),
    banniere: texte(jeu.banniere),
    temps_de_jeu: texte(jeu.temps_de_jeu) || '0h',
    dernier_lancement: Number.isFinite(jeu.dernier_lancement) ? jeu.dernier_lancement : 0,
  };
}

async function catalogue(forcer) {
  if (!forcer) {
    const memo = lireJson(sessionStorage, CLES.catalogue, null);
    if (Array.isArray(memo)) return memo.map(jeuAffichable);
  }
  const jeux = await api().scanner_jeux_pc();
  ecrireJson(sessionStorage, CLES.catalogue, jeux);
  return (Array.isArray(jeux) ? jeux : []).map(jeuAffichable);
}

const heures = (jeu) => parseFloat(jeu.temps_de_jeu) || 0;

// French typography for the page's own texts: a narrow no-break space before
// « : ; ! ? » and after «. Only the literal parts change: a game's name or
// path put in the text is shown as it is.
function fr(litteraux, ...valeurs) {
  const typo = (t) => t.replace(/ ([:;!?»])/g, '\u202F$1').replace(/« /g, '«\u202F');
  return litteraux.reduce((texte, l, i) => texte + typo(l) + (i < valeurs.length ? String(valeurs[i]) : ''), '');
}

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
  if (tri === 'recent') copie.sort((a, b) => b.dernier_lancement - a.dernier_lancement);
  if (tri === 'temps') copie.sort((a, b) => heures(b) - heures(a));
  return inverse ? copie.reverse() : copie;  // 'catalogue': the scan's own order
}

function dateFrancaise(secondes) {
  return new Date(secondes * 1000).toLocaleString('fr-FR', { dateStyle: 'long', timeStyle: 'short' });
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

// A failed launch names the game and says what to do next.
function expliquerEchecLancement(jeu, resultat) {
  const raison = String(resultat).replace(/^Erreur : /, '');
  if (raison === 'Exécutable introuvable') {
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
    if (resultat === 'OK') {
      noterLancement(jeu);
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
  if (resultat === 'OK') {
    annoncer(fr`Dossier de « ${jeu.nom} » ouvert.`);
  } else {
    annoncer(fr`Le dossier de « ${jeu.nom} » (${dossier}) ne s'ouvre pas : ${String(resultat).replace(/^Erreur : /, '')}.`,
      true);
  }
  return resultat;
}

// ---------------------------------------------------------------- the grid

// How long a first click waits for a second one before it opens the game's
// page: a double-click plays instead.
const DELAI_DOUBLE_CLIC = 300;

// A card: a click on it opens the game's page; double-click, Enter and its
// Play button (shown on hover and focus) start the game.
function carteJeu(jeu, estFavori) {
  const carte = element('li', 'carte');
  carte.dataset.executable = jeu.executable;
  const selection = element('button', 'selection');
  selection.type = 'button';
  selection.setAttribute('aria-label', fr`${jeu.nom} : ouvrir sa fiche (Entrée ou double-clic pour jouer)`);
  const nom = element('span', 'nom', jeu.nom);
  nom.title = jeu.nom;  // the whole name, when the card cuts it short
  selection.append(couverture(jeu), nom,
    element('span', 'details', [jeu.plateforme, tempsDeJeu(jeu)].filter(Boolean).join(' · ')));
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
    if (e.key !== 'Enter') return;
    e.preventDefault();
    jouer(jeu);
  });
  const zone = element('div', 'zone-jouer');
  const bouton = element('button', 'jouer');
  bouton.type = 'button';
  bouton.setAttribute('aria-label', `Jouer à ${jeu.nom}`);
  bouton.append(icone('open_in_app'), element('span', 'libelle', 'Jouer'));
  bouton.addEventListener('click', () => jouer(jeu));
  zone.append(bouton);
  const detail = element('a', 'lien-detail');
  detail.href = lienDetail(jeu);
  detail.setAttribute('aria-label', `Détails de ${jeu.nom}`);
  detail.append(icone('more'));
  carte.append(selection, zone, detail);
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

// Cards are kept by what they show: searching and sorting only move them,
// and a refresh that finds the same games reuses their cards (and their
// decoded covers) instead of building the page again.
const cartes = new Map();
const cleDeCarte = (jeu, estFavori) => JSON.stringify([jeu.nom, jeu.plateforme, jeu.executable, jeu.banniere,
  jeu.temps_de_jeu, jeu.dernier_lancement, estFavori]);

function afficherGrille(jeux, vide) {
  const f = favoris();
  const grille = document.getElementById('jeux');
  grille.replaceChildren(...jeux.map((jeu) => {
    const cle = cleDeCarte(jeu, f.has(jeu.executable));
    if (!cartes.has(cle)) cartes.set(cle, carteJeu(jeu, f.has(jeu.executable)));
    return cartes.get(cle);
  }));
  const etat = document.getElementById('etat');
  etat.textContent = jeux.length === 0 ? vide : `${jeux.length} jeu${jeux.length > 1 ? 'x' : ''}`;
  etat.classList.toggle('vide', jeux.length === 0);
}

// After a scan, the cards of games it no longer lists are let go.
function oublierCartesSauf(jeux) {
  const f = favoris();
  const gardees = new Set(jeux.map((jeu) => cleDeCarte(jeu, f.has(jeu.executable))));
  for (const cle of cartes.keys()) if (!gardees.has(cle)) cartes.delete(cle);
}

// Arrows move through the grid, row by row as it is laid out.
function deplacerDansGrille(evenement) {
  const boutons = [...document.querySelectorAll('.grille .selection')];
  const i = boutons.indexOf(document.activeElement);
  if (i < 0) return false;
  const haut = boutons[0].getBoundingClientRect().top;
  const colonnes = Math.max(1, boutons.filter((b) => b.getBoundingClientRect().top === haut).length);
  const pas = { ArrowLeft: -1, ArrowRight: 1, ArrowUp: -colonnes, ArrowDown: colonnes }[evenement.key];
  const cible = boutons[Math.min(boutons.length - 1, Math.max(0, i + pas))];
  cible.focus();
  cible.scrollIntoView({ block: 'nearest' });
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

async function initBibliotheque() {
  const recherche = document.getElementById('recherche');
  const tri = document.getElementById('tri');
  const origine = document.getElementById('origine');
  const favorisSeulement = document.getElementById('favoris-seulement');
  const sens = document.getElementById('sens');
  const grille = document.getElementById('jeux');
  tri.value = reglages().tri;
  let jeux = [];
  const inverse = () => sens.getAttribute('aria-pressed') === 'true';
  const montrerSens = (inverser) => {
    sens.setAttribute('aria-pressed', String(inverser));
    sens.querySelector('[aria-hidden]').textContent = inverser ? '↑' : '↓';
  };

  const afficher = () => {
    const mots = cleDeRecherche(recherche.value.trim());
    const f = favoris();
    const visibles = trier(jeux, tri.value, inverse()).filter((jeu) =>
      nomCorrespond(jeu, mots)
      && (!origine.value || jeu.plateforme === origine.value)
      && (!favorisSeulement.checked || f.has(jeu.executable)));
    afficherGrille(visibles, jeux.length === 0 ? 'Aucun jeu trouvé.' : 'Aucun jeu ne correspond à ces critères.');
    document.getElementById('premier-lancement').hidden = jeux.length > 0;
  };
  // In the background (coming back), the cards stay as they are until the
  // scan is done, and the player's place stays where it is.
  const actualiser = async (enFond = false) => {
    const bouton = document.querySelector('[data-action="actualiser"]');
    bouton.disabled = true;
    grille.setAttribute('aria-busy', 'true');
    if (!enFond) {
      document.body.classList.add('chargement');
      document.getElementById('etat').textContent = 'Recherche des jeux…';
    }
    try {
      jeux = await catalogue(true);
    } finally {
      bouton.disabled = false;
      grille.removeAttribute('aria-busy');
      document.body.classList.remove('chargement');
    }
    const place = enFond ? placeDansLaBibliotheque() : null;
    oublierCartesSauf(jeux);
    afficher();
    if (place) revenirA(place);
  };

  document.getElementById('etat').after(premierLancement());
  brancherRecherche(recherche, afficher);
  for (const champ of [tri, origine, favorisSeulement]) champ.addEventListener('change', afficher);
  sens.addEventListener('click', () => {
    montrerSens(!inverse());
    afficher();
  });
  document.querySelector('[data-action="actualiser"]').addEventListener('click', () => actualiser());
  document.addEventListener('kestravon:catalogue', () => actualiser());
  window.addEventListener('pagehide', () => ecrireJson(sessionStorage, CLES.place, placeDansLaBibliotheque()));
  // Back from the engine's page cache the page is as it was left: the search
  // field gets its text again (an engine may empty it), and the catalogue is
  // refreshed behind.
  window.addEventListener('pageshow', (e) => {
    if (!e.persisted) return;
    const place = lireJson(sessionStorage, CLES.place, null);
    if (place && typeof place.recherche === 'string') recherche.value = place.recherche;
    actualiser(true);
  });

  // Coming back to the library: the last catalogue, its search, sort and
  // filters and the player's place show at once; a scan refreshes it behind.
  const memo = lireJson(sessionStorage, CLES.catalogue, null);
  const place = lireJson(sessionStorage, CLES.place, null);
  if (!Array.isArray(memo)) return actualiser();
  jeux = memo.map(jeuAffichable);
  if (place && typeof place === 'object') {
    recherche.value = typeof place.recherche === 'string' ? place.recherche : '';
    if (TRIS.includes(place.tri)) tri.value = place.tri;
    origine.value = ['Steam', 'Personnalisé'].includes(place.origine) ? place.origine : '';
    favorisSeulement.checked = place.favoris === true;
    montrerSens(place.inverse === true);
  }
  afficher();
  if (place && typeof place === 'object') revenirA(place);
  return actualiser(true);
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
// Cards out of view are laid out only when seen, so their heights settle as
// the page scrolls: the card is put back in place over a few frames.
function revenirA(place) {
  const carte = [...document.querySelectorAll('.grille .carte')].find((c) => c.dataset.executable === place.executable);
  if (!carte) return;
  if (place.focus) carte.querySelector('.selection').focus({ preventScroll: true });
  const haut = Number.isFinite(place.haut) ? place.haut : 0;
  const ajuster = (restants) => {
    const ecart = carte.getBoundingClientRect().top - haut;
    if (Math.abs(ecart) >= 1) window.scrollBy(0, ecart);
    if (restants > 0) requestAnimationFrame(() => ajuster(restants - 1));
  };
  ajuster(5);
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
  const f = favoris();
  const jeux = (await catalogue(false)).filter((jeu) => f.has(jeu.executable));
  afficherGrille(jeux, 'Aucun favori. Ouvrez la fiche d\'un jeu pour l\'ajouter à vos favoris.');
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
  document.getElementById('fiche-derniere').textContent =
    jeu.dernier_lancement > 0 ? dateFrancaise(jeu.dernier_lancement) : 'Jamais';
  document.getElementById('fiche-executable').textContent = jeu.executable;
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
}

function ligneListe(titre, sousTitre, lien) {
  const li = element('li', 'ligne');
  const nom = lien ? element('a', 'nom', titre) : element('span', 'nom', titre);
  if (lien) nom.href = lien;
  li.append(nom, element('span', 'details', sousTitre));
  return li;
}

async function initHistorique() {
  const lancements = historique();
  document.getElementById('lancements').replaceChildren(...(lancements.length
    ? lancements.map((l) => ligneListe(String(l.nom ?? ''), dateFrancaise(l.date / 1000),
      lienDetail({ executable: l.executable })))
    : [element('li', 'vide', 'Aucun jeu lancé depuis KESTRAVON pour l\'instant.')]));
  const parties = (await catalogue(false)).filter((j) => j.dernier_lancement > 0)
    .sort((a, b) => b.dernier_lancement - a.dernier_lancement);
  document.getElementById('parties').replaceChildren(...(parties.length
    ? parties.map((j) => ligneListe(j.nom, `${dateFrancaise(j.dernier_lancement)} · ${tempsDeJeu(j)}`, lienDetail(j)))
    : [element('li', 'vide', 'Steam n\'a noté aucune partie.')]));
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
          sessionStorage.removeItem(CLES.catalogue);
          document.dispatchEvent(new CustomEvent('kestravon:catalogue'));
        } else {
          const texte = String(resultat && resultat.message);
          refuser(texte, /xécutable/.test(texte) ? chemin : null);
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
