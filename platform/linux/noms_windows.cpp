#include "platform/linux/noms_windows.hpp"

#include "texte/utf8.hpp"

namespace kestravon::platform {

bool nom_possible_sous_windows(std::string_view nom) {
  if (nom.empty() || nom == "." || nom == ".." || nom.back() == '.' || nom.back() == ' ') return false;
  for (const char c : nom) {
    if (static_cast<unsigned char>(c) < 0x20) return false;
    switch (c) {
      case '<':
      case '>':
      case ':':
      case '"':
      case '|':
      case '?':
      case '*':
      case '\\':  // a separator in Windows path text: "a\..\.." would climb out of the folder listed
        return false;
      default:
        break;
    }
  }
  return est_utf8_valide(nom);
}

}  // namespace kestravon::platform
