/*
 * Decides from the path text alone, without touching the disk, whether a batch file must be
 * refused.
 */
#include "launcher/fichier_de_commandes.hpp"

#include "texte/ascii.hpp"

namespace kestravon {

std::optional<std::string> refus_de_cmd(std::string_view chemin) {
  if (!finit_sans_casse_ascii(chemin, ".bat") && !finit_sans_casse_ascii(chemin, ".cmd")) return std::nullopt;
  // Searches the whole path, folders included; the message quotes just the first match. For
  // "C:\Jeux\p%OS%.bat" that is "%", and the name shown is "p%OS%.bat".
  const std::size_t caractere = chemin.find_first_of("%^&|<>\"!");
  if (caractere == std::string_view::npos) return std::nullopt;
  const std::size_t separateur = chemin.find_last_of("\\/");
  const std::string_view nom = separateur == std::string_view::npos ? chemin : chemin.substr(separateur + 1);
  return std::string(nom) + " est un fichier de commandes, et son chemin contient « " + chemin[caractere] +
         " », que cmd lirait comme une commande : il n'est pas lancé, pour ne pas en lancer un autre. "
         "Renommez le fichier ou son dossier sans ce caractère.";
}

}  // namespace kestravon
