// Put in every page before its own script by the page benchmarks (bench_page
// in WebKitGTK, page_chromium_bench.mjs in Chromium): notes, as wall-clock
// times, when cards or the empty library were first painted, when a page
// came back from the engine's page cache, a game's page once its game was
// painted, each search typed once the page had handled it and painted, and
// each refresh once done and painted; and, between ecarts.debut() and
// ecarts.fin(), the longest time between two frames.
(() => {
  const b = window.__bench = { cartes: 0, vide: 0, affiche: 0, fiche: 0, saisies: [], actualisations: [] };
  const apresImage = (f) => requestAnimationFrame(() => setTimeout(() => f(performance.timeOrigin + performance.now()), 0));
  new MutationObserver((mutations) => {
    if (!b.cartes && document.querySelector('.grille .carte')) {
      b.cartes = -1;
      apresImage((t) => { b.cartes = t; b.affiche = t; });
    }
    const etat = document.getElementById('etat');
    if (!b.vide && etat && etat.classList.contains('vide')) {
      b.vide = -1;
      apresImage((t) => { b.vide = t; });
    }
    for (const m of mutations) {
      if (m.attributeName === 'disabled' && m.target.dataset.action === 'actualiser' && !m.target.disabled) {
        apresImage((t) => b.actualisations.push(t));
      }
      if (m.attributeName === 'hidden' && m.target.id === 'fiche' && !m.target.hidden && !b.fiche) {
        b.fiche = -1;
        apresImage((t) => { b.fiche = t; });
      }
    }
  }).observe(document, {
    childList: true, subtree: true, attributes: true, attributeFilter: ['class', 'disabled', 'hidden'],
  });
  let suivi = null;
  b.ecarts = {
    debut() {
      suivi = { max: 0, avant: performance.now() };
      const image = (t) => {
        if (!suivi) return;
        suivi.max = Math.max(suivi.max, t - suivi.avant);
        suivi.avant = t;
        requestAnimationFrame(image);
      };
      requestAnimationFrame(image);
    },
    fin() {
      const max = suivi ? Math.max(suivi.max, performance.now() - suivi.avant) : 0;
      suivi = null;
      return max;
    },
  };
  // Bubbling to the document, after the page's own handler on the field.
  document.addEventListener('input', () => apresImage((t) => b.saisies.push(t)));
  window.addEventListener('pageshow', (e) => { if (e.persisted) apresImage((t) => { b.affiche = t; }); });
})();
