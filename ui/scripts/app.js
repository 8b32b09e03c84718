// The launcher's page: the catalogue, adding a game, starting one. Record
// data is only ever set as text or as a property, never as markup.
'use strict';

const api = () => window.kestravon.api;

function afficherMessage(texte) {
  const message = document.getElementById('message');
  message.textContent = texte;
  message.hidden = !texte;
}

function carteJeu(jeu) {
  const carte = document.createElement('li');
  carte.className = 'carte';
  const bouton = document.createElement('button');
  bouton.type = 'button';
  bouton.className = 'jouer';
  bouton.dataset.executable = jeu.executable;
  const image = document.createElement('img');
  image.loading = 'lazy';
  image.alt = '';
  image.src = jeu.banniere;
  const nom = document.createElement('span');
  nom.className = 'nom';
  nom.textContent = jeu.nom;
  const details = document.createElement('span');
  details.className = 'details';
  details.textContent = `${jeu.plateforme} · ${jeu.temps_de_jeu}`;
  bouton.append(image, nom, details);
  bouton.setAttribute('aria-label', `Jouer à ${jeu.nom}`);
  carte.append(bouton);
  return carte;
}

async function actualiser() {
  const etat = document.getElementById('etat');
  etat.textContent = 'Recherche des jeux…';
  const jeux = await api().scanner_jeux_pc();
  document.getElementById('jeux').replaceChildren(...jeux.map(carteJeu));
  etat.textContent = jeux.length === 0
    ? 'Aucun jeu trouvé. Ajoutez-en un avec son nom et le chemin de son exécutable.'
    : `${jeux.length} jeu${jeux.length > 1 ? 'x' : ''}`;
}

async function jouer(executable) {
  const resultat = await api().lancer_jeu(executable);
  afficherMessage(resultat === 'OK' ? 'Jeu lancé.' : resultat);
}

async function ajouter(evenement) {
  evenement.preventDefault();
  const formulaire = evenement.target;
  const resultat = await api().ajouter_jeu_manuel(formulaire.nom.value, formulaire.chemin.value);
  if (resultat.succes) {
    afficherMessage(`« ${resultat.jeu.nom} » a été ajouté.`);
    formulaire.reset();
    await actualiser();
  } else {
    afficherMessage(resultat.message);
  }
}

function initPage() {
  document.getElementById('actualiser').addEventListener('click', actualiser);
  document.getElementById('ajout').addEventListener('submit', ajouter);
  document.getElementById('jeux').addEventListener('click', (evenement) => {
    const bouton = evenement.target.closest('button.jouer');
    if (bouton) jouer(bouton.dataset.executable);
  });
  actualiser();
}

initPage();
