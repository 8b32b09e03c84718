// What the add says when the OS refuses it: what happened and what to do,
// in French, then the system's own text, which names the call and the path.
// And what it says when it had to set the stored list aside.
#pragma once

#include <string>

#include "catalogue/jeux_perso.hpp"
#include "platform/platform.hpp"

namespace kestravon {

// "<what happened> : le jeu n'a pas été ajouté. <what to do> Message du
// système : <erreur.what()>", what happened chosen by the error's cause.
// For a failure to read or write the custom game list.
std::string texte_d_echec_d_ajout(const platform::Erreur& erreur);

// For a failure to tell whether the executable is there (a folder of its
// path that cannot be entered, a broken disk...).
std::string texte_d_executable_non_verifie(const platform::Erreur& erreur);

// Said beside a successful add that found the stored list unreadable: where
// its content now is, and that the list starts again from this game.
std::string texte_de_liste_mise_de_cote(const ListeMiseDeCote& mise_de_cote);

}  // namespace kestravon
