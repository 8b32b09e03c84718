// Paths as their reader writes them, on the system the page runs on.

import { systeme } from './programme.js';

// True in the Windows window.
export const sousWindows = () => systeme().windows;

// Under Linux, a path from the root ("\home\joueur\…", as the scan writes a
// native Steam library's games) is a Linux path: shown with "/". Drive paths
// ("C:\…", the Wine prefix's) stay Windows paths, and under Windows every
// path is shown as it is. The record's text itself never changes.
export function cheminLisible(chemin, windows = sousWindows()) {
  if (windows || !/^[\\/](?![\\/])/.test(chemin)) return chemin;
  return chemin.replaceAll('\\', '/');
}
