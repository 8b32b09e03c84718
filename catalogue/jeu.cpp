/*
 * Builds a game record by filling an ordered JSON object, which keeps its members in the order
 * they are first assigned.
 */
#include "catalogue/jeu.hpp"

namespace kestravon {

Jeu creer_jeu(std::string nom, std::string_view plateforme, std::string executable, std::string banniere,
              std::string temps_de_jeu, std::uint64_t dernier_lancement) {
  Jeu jeu = Jeu::object();
  // Swapping any of these assignments would change the text of newly stored records.
  jeu["nom"] = std::move(nom);
  jeu["plateforme"] = plateforme;
  jeu["executable"] = std::move(executable);
  jeu["banniere"] = std::move(banniere);
  jeu["temps_de_jeu"] = std::move(temps_de_jeu);
  jeu["dernier_lancement"] = dernier_lancement;
  return jeu;
}

}  // namespace kestravon
