#include "texte/profondeur_json.hpp"

namespace kestravon {

bool json_trop_profond(std::string_view contenu, int maximum) {
  int profondeur = 0;
  bool dans_chaine = false;
  for (std::size_t i = 0; i < contenu.size(); ++i) {
    const char c = contenu[i];
    if (dans_chaine) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        dans_chaine = false;
      }
    } else if (c == '"') {
      dans_chaine = true;
    } else if (c == '[' || c == '{') {
      if (++profondeur > maximum) return true;
    } else if (c == ']' || c == '}') {
      --profondeur;
    }
  }
  return false;
}

}  // namespace kestravon
