// The page's buttons say what they do in their data-action; one click
// listener per page finds the button clicked and runs what the page set for
// that name. Buttons made for one game carry it in data-executable, or sit in
// its card.

const actions = new Map();

// `faire(bouton, evenement)` runs on a click of a button whose data-action
// is `nom`, unless the button is disabled.
export function surAction(nom, faire) {
  actions.set(nom, faire);
}

// The one listener; each page installs it once.
export function brancherActions() {
  document.addEventListener('click', (e) => {
    const bouton = e.target instanceof Element ? e.target.closest('[data-action]') : null;
    if (!bouton || bouton.disabled) return;
    actions.get(bouton.dataset.action)?.(bouton, e);
  });
}
