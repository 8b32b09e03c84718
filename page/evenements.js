// The page's own events, sent on the document to the parts that show what
// changed.

export const EVENEMENTS = Object.freeze({
  // A game was added: the catalogue shown is no longer the program's.
  catalogue: 'kestravon:catalogue',
  // A favourite or a hidden game changed, or a game was started: cards redraw.
  marques: 'kestravon:marques',
});

export const signaler = (evenement) => document.dispatchEvent(new CustomEvent(evenement));

export const surEvenement = (evenement, faire) => document.addEventListener(evenement, faire);
