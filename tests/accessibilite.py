"""The launcher's window as assistive technology reads it, through AT-SPI:
the names, roles and counts of the library, a card's menu, the add form,
an alert and a game's page, each reached by the actions a screen reader
user would take (tests/accessibilite.sh starts the program)."""

import os
import sys
import time
import unittest

import pyatspi

ATTENTE = 30  # seconds


def attendre(trouver, quoi):
    """What `trouver` finds, once it finds something; the test fails after ATTENTE."""
    limite = time.monotonic() + ATTENTE
    while time.monotonic() < limite:
        try:
            resultat = trouver()
        except Exception:  # an object gone while the page changes: look again
            resultat = None
        if resultat:
            return resultat
        time.sleep(0.2)
    raise AssertionError(f"introuvable au bout de {ATTENTE} s : {quoi}")


def descendants(objet):
    for i in range(objet.childCount):
        enfant = objet.getChildAtIndex(i)
        if enfant is None:
            continue
        yield enfant
        yield from descendants(enfant)


def tous(racine, role, nom=None):
    return [o for o in descendants(racine) if o.getRole() == role and (nom is None or o.name == nom)]


def un(racine, role, nom):
    trouves = tous(racine, role, nom)
    return trouves[0] if trouves else None


def enfants(objet, role):
    return [objet.getChildAtIndex(i) for i in range(objet.childCount)
            if objet.getChildAtIndex(i).getRole() == role]


def actionner(objet):
    """What a screen reader's "activate" does: the object's first action."""
    objet.queryAction().doAction(0)


def texte(objet):
    t = objet.queryText()
    return t.getText(0, t.characterCount)


def application():
    bureau = pyatspi.Registry.getDesktop(0)
    return next((bureau.getChildAtIndex(i) for i in range(bureau.childCount)
                 if bureau.getChildAtIndex(i).name == 'kestravon'), None)


def document(titre):
    app = application()
    return app and un(app, pyatspi.ROLE_DOCUMENT_WEB, titre)


class Accessibilite(unittest.TestCase):
    def test_bibliotheque_menu_ajout_alerte_et_fiche(self):
        page = attendre(lambda: document('KESTRAVON'), 'la page de la bibliothèque')
        jeux = attendre(lambda: un(page, pyatspi.ROLE_LIST, 'Jeux'), 'la liste « Jeux »')
        cartes = attendre(lambda: len(enfants(jeux, pyatspi.ROLE_LIST_ITEM)) == 2
                          and enfants(jeux, pyatspi.ROLE_LIST_ITEM), 'deux jeux dans la liste')

        # Each card: one button named by the game, its origin and its time,
        # and its own two buttons; its place in the list and the list's size.
        self.assertEqual([[o.name for o in descendants(c) if o.getRole() != pyatspi.ROLE_IMAGE
                           and o.name] for c in cartes],
                         [['Alpha, Personnalisé, Jamais joué', 'Jouer à Alpha', 'Actions pour Alpha'],
                          ['Bêta, Personnalisé, Jamais joué', 'Jouer à Bêta', 'Actions pour Bêta']])
        self.assertEqual([(c.getAttributes() and dict(a.split(':', 1) for a in c.getAttributes()))
                          .get('setsize') for c in cartes], ['2', '2'])
        carte = un(cartes[0], pyatspi.ROLE_PUSH_BUTTON, 'Alpha, Personnalisé, Jamais joué')
        self.assertIn('Entrée pour jouer', carte.description)
        etat = attendre(lambda: next((s for s in tous(page, pyatspi.ROLE_STATUS_BAR)
                                      if texte(s) == '2 jeux'), None), 'l’état « 2 jeux »')
        self.assertEqual(dict(a.split(':', 1) for a in etat.getAttributes()).get('live'), 'polite')
        for nom in ['Ajouter un jeu', 'Raccourcis clavier', 'Vue canapé, en plein écran', 'Actualiser']:
            self.assertIsNotNone(un(page, pyatspi.ROLE_PUSH_BUTTON, nom), nom)
        self.assertEqual([o.name for o in tous(page, pyatspi.ROLE_LINK)][:7],
                         ['Aller aux jeux', 'Aller au contenu', 'KESTRAVON', 'Bibliothèque', 'Favoris',
                          'Historique', 'Mods'])

        # A card's menu is a menu of five items.
        plus = next(o for o in descendants(cartes[0]) if o.name == 'Actions pour Alpha')
        actionner(plus)
        menu = attendre(lambda: un(page, pyatspi.ROLE_MENU, 'Actions pour Alpha'), 'le menu du jeu')
        self.assertEqual([o.name for o in enfants(menu, pyatspi.ROLE_MENU_ITEM)],
                         ['Jouer', 'Ajouter aux favoris', 'Ouvrir le dossier', 'Voir la fiche', 'Masquer'])
        actionner(enfants(menu, pyatspi.ROLE_MENU_ITEM)[1])
        attendre(lambda: not un(page, pyatspi.ROLE_MENU, 'Actions pour Alpha'), 'le menu fermé')

        # The add form: a dialog named by its title, each field by its label.
        actionner(un(page, pyatspi.ROLE_PUSH_BUTTON, 'Ajouter un jeu'))
        dialogue = attendre(lambda: un(page, pyatspi.ROLE_DIALOG, 'Ajouter un jeu'), 'le formulaire d’ajout')
        champs = [o.name for o in tous(dialogue, pyatspi.ROLE_ENTRY)]
        self.assertEqual(len(champs), 2)
        self.assertTrue(all(champs), champs)
        self.assertIsNotNone(un(dialogue, pyatspi.ROLE_PUSH_BUTTON, 'Ajouter'))
        actionner(un(dialogue, pyatspi.ROLE_PUSH_BUTTON, 'Annuler'))
        attendre(lambda: not un(page, pyatspi.ROLE_DIALOG, 'Ajouter un jeu'), 'le formulaire fermé')

        # Playing a game whose program has gone since the scan: an alert, read at once.
        os.remove('../jeux/beta.exe')
        actionner(next(o for o in descendants(cartes[1]) if o.name == 'Jouer à Bêta'))
        alerte = attendre(lambda: next((o for o in descendants(page) if o.getRole() in
                                        (pyatspi.ROLE_ALERT, pyatspi.ROLE_NOTIFICATION)), None), 'l’alerte')
        self.assertIn('Bêta', ' '.join(texte(o) for o in descendants(alerte) if o.getRole() == pyatspi.ROLE_PARAGRAPH))

        # A game's page, opened from its card (made again as a favourite, and named so).
        actionner(attendre(lambda: un(page, pyatspi.ROLE_PUSH_BUTTON, 'Alpha, Personnalisé, Jamais joué, favori'),
                           'la carte d’Alpha, favori'))
        fiche = attendre(lambda: (d := document('Alpha · KESTRAVON')) and un(d, pyatspi.ROLE_HEADING, 'Alpha') and d,
                         'la fiche d’Alpha')
        for nom in ['Jouer', 'Ouvrir le dossier du jeu']:
            self.assertIsNotNone(un(fiche, pyatspi.ROLE_PUSH_BUTTON, nom), nom)
        # Favourite and hidden are buttons that are pressed or not.
        favori = un(fiche, pyatspi.ROLE_TOGGLE_BUTTON, 'Retirer des favoris')
        self.assertTrue(favori.getState().contains(pyatspi.STATE_PRESSED)
                        or favori.getState().contains(pyatspi.STATE_CHECKED))
        self.assertIsNotNone(un(fiche, pyatspi.ROLE_TOGGLE_BUTTON, 'Masquer'))
        self.assertIsNotNone(un(fiche, pyatspi.ROLE_LINK, 'Bibliothèque'))


if __name__ == '__main__':
    sys.exit(unittest.main(argv=[sys.argv[0], '-v'], exit=False).result.wasSuccessful() is False)
