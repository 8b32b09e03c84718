// A grid of game cards of which only the rows in view, and one around them,
// are in the page: a library of thousands of games lays out, searches,
// scrolls and comes back as quickly as a small one, and its memory does not
// grow with it. Every card has the same size; the grid places them itself.
// The grid is one Tab stop: the card at `courant` (the last one in focus,
// else the first in view) is the only one Tab reaches.
export class GrilleVirtuelle {
  static RESERVE_MAX = 200;

  // `fabrique(jeu)` makes a game's card; `cle(jeu)` names what it shows, so
  // that a card is made again only when that changes.
  constructor(liste, fabrique, cle) {
    this.liste = liste;
    this.fabrique = fabrique;
    this.cle = cle;
    this.jeux = [];
    this.cartes = new Map();  // cle → the card in the page
    this.reserve = new Map();  // cle → cards recently let go, oldest first: a search erased finds them again
    this.geometrie = null;
    this.prevu = false;
    this.courant = 0;
    this.liste.classList.add('virtuelle');
    this.liste.addEventListener('focusin', (e) => {
      const carte = e.target.closest('.carte');
      if (carte) this.choisir(Number(carte.dataset.indice));
    });
    window.addEventListener('scroll', () => this.planifier(), { passive: true });
    window.addEventListener('resize', () => {
      this.geometrie = null;
      this.planifier();
    });
  }

  // The card holding the Tab stop stays that of the same game.
  montrer(jeux) {
    const avant = this.jeux[this.courant]?.executable;
    this.jeux = jeux;
    this.courant = Math.max(0, this.indiceDe(avant));
    this.rendre();
  }

  choisir(indice) {
    if (indice === this.courant) return;
    this.courant = indice;
    for (const carte of this.liste.children) {
      carte.firstElementChild.tabIndex = Number(carte.dataset.indice) === indice ? 0 : -1;
    }
  }

  planifier() {
    if (this.prevu) return;
    this.prevu = true;
    requestAnimationFrame(() => {
      this.prevu = false;
      this.rendre();
    });
  }

  // Columns as `repeat(auto-fill, minmax(var(--colonne), 1fr))` would make
  // them, and the height of a card, measured on one.
  mesurer() {
    const style = getComputedStyle(this.liste);
    const largeur = this.liste.clientWidth;
    const minimum = parseFloat(getComputedStyle(document.body).getPropertyValue('--colonne')) || 170;
    const ecartX = parseFloat(style.columnGap) || 0;
    const ecartY = parseFloat(style.rowGap) || 0;
    const colonnes = Math.max(1, Math.floor((largeur + ecartX) / (minimum + ecartX)));
    const largeurCarte = (largeur - ecartX * (colonnes - 1)) / colonnes;
    // The card's box reaches past its cell by its padding (room for the focus ring).
    const temoin = this.fabrique(this.jeux[0]);
    temoin.style.visibility = 'hidden';
    this.liste.append(temoin);
    const debord = parseFloat(getComputedStyle(temoin).paddingTop) || 0;
    temoin.style.width = `${largeurCarte + 2 * debord}px`;  // as placed: the cover's height follows its width
    const hauteurCarte = temoin.offsetHeight - 2 * debord;
    temoin.remove();
    this.geometrie = { colonnes, largeurCarte, hauteurCarte, debord, pasX: largeurCarte + ecartX,
      pasY: hauteurCarte + ecartY, ecartY };
  }

  // Puts in the page the cards in view and a row around them (so that
  // scrolling never shows an empty place), and the one of the game at
  // `indiceAGarder`, each at its place; cards are made only when needed.
  rendre(indiceAGarder = -1) {
    const marge = 1;
    if (!this.geometrie && this.jeux.length > 0) this.mesurer();
    const g = this.geometrie ?? { colonnes: 1, pasY: 1, ecartY: 0 };
    const lignes = Math.ceil(this.jeux.length / g.colonnes);
    this.liste.style.height = `${Math.max(0, lignes * g.pasY - g.ecartY)}px`;
    const haut = this.liste.getBoundingClientRect().top;
    const premiere = Math.max(0, Math.floor(-haut / g.pasY) - marge);
    const derniere = Math.min(lignes, Math.ceil((window.innerHeight - haut) / g.pasY) + marge);
    const indices = [];
    for (let i = premiere * g.colonnes; i < Math.min(this.jeux.length, derniere * g.colonnes); ++i) indices.push(i);
    // The card in focus stays in the page while it scrolls away.
    const focus = this.liste.contains(document.activeElement) ? document.activeElement : null;
    const active = focus ? focus.closest('.carte') : null;
    const indiceActif = active ? this.indiceDe(active.dataset.executable) : -1;
    // Scrolled away from, the Tab stop comes to the first card in view.
    const enVue = Math.max(0, Math.ceil(-haut / g.pasY)) * g.colonnes;
    if (!active && (this.courant < premiere * g.colonnes || this.courant >= derniere * g.colonnes)) {
      this.courant = Math.min(enVue, Math.max(0, this.jeux.length - 1));
    }
    for (const i of [indiceActif, indiceAGarder, this.courant]) {
      if (i >= 0 && i < this.jeux.length && !indices.includes(i)) indices.push(i);
    }
    indices.sort((a, b) => a - b);

    const avant = this.cartes;
    this.cartes = new Map();
    const occurrences = new Map();  // identical records (a hand-edited list) each have a card of their own
    const ordre = indices.map((i) => {
      const jeu = this.jeux[i];
      const base = this.cle(jeu);
      const n = occurrences.get(base) ?? 0;
      occurrences.set(base, n + 1);
      const cle = n === 0 ? base : `${base}\u0000${n}`;
      const carte = avant.get(cle) ?? this.reserve.get(cle) ?? this.fabrique(jeu);
      avant.delete(cle);
      this.reserve.delete(cle);
      this.cartes.set(cle, carte);
      carte.dataset.indice = String(i);
      carte.firstElementChild.tabIndex = i === this.courant ? 0 : -1;
      carte.setAttribute('aria-posinset', String(i + 1));
      carte.setAttribute('aria-setsize', String(this.jeux.length));
      carte.style.width = `${g.largeurCarte + 2 * g.debord}px`;
      carte.style.left = `${(i % g.colonnes) * g.pasX}px`;
      carte.style.top = `${Math.floor(i / g.colonnes) * g.pasY}px`;
      return carte;
    });
    for (const [cle, carte] of avant) {
      carte.remove();
      this.reserve.set(cle, carte);
    }
    for (const cle of this.reserve.keys()) {
      if (this.reserve.size <= GrilleVirtuelle.RESERVE_MAX) break;
      this.reserve.delete(cle);
    }
    // Cards already in the page are not moved unless their order changed; one
    // moved loses the focus, which is given back.
    let suivante = this.liste.firstChild;
    for (const carte of ordre) {
      if (carte === suivante) suivante = suivante.nextSibling;
      else this.liste.insertBefore(carte, suivante);
    }
    if (focus && focus.isConnected && document.activeElement !== focus) focus.focus({ preventScroll: true });
    // A card made again (it shows a new favourite mark) takes the focus over.
    if (focus && !focus.isConnected && indiceActif >= 0) {
      ordre[indices.indexOf(indiceActif)].firstElementChild.focus({ preventScroll: true });
    }
  }

  indiceDe(executable) {
    return this.jeux.findIndex((jeu) => jeu.executable === executable);
  }

  // Where the top of the game's card is, from the top of the window (it may
  // be out of view).
  hautDe(indice) {
    if (!this.geometrie) this.mesurer();
    const g = this.geometrie;
    return this.liste.getBoundingClientRect().top + Math.floor(indice / g.colonnes) * g.pasY - g.debord;
  }

  // Scrolls so that the game's card is `haut` pixels from the top of the
  // window, or just into view when `haut` is null; returns its card.
  amener(indice, haut = null) {
    if (indice < 0 || indice >= this.jeux.length) return null;
    const dessus = this.hautDe(indice);
    const dessous = dessus + this.geometrie.hauteurCarte + 2 * this.geometrie.debord;
    if (haut !== null) window.scrollBy(0, dessus - haut);
    else if (dessus < 0) window.scrollBy(0, dessus);
    else if (dessous > window.innerHeight) window.scrollBy(0, dessous - window.innerHeight);
    this.rendre(indice);
    return this.cartes.get(this.cle(this.jeux[indice])) ?? null;
  }
}
