// What a reader of Steam's KeyValues files hands on as it walks the tree,
// in the file's order: the text form (localconfig.vdf) and the binary one
// (appinfo.vdf) speak to the same visitor, so a consumer knows nothing of
// the encoding. Nothing is kept between calls: the texts are valid only
// during the call that gives them.
#pragma once

#include <string_view>

namespace kestravon {

class VisiteurVdf {
 public:
  virtual ~VisiteurVdf() = default;
  // A section named `cle` begins; its entries follow until fermer_section.
  virtual void ouvrir_section(std::string_view cle) = 0;
  virtual void fermer_section() = 0;
  // An entry of the current section; numbers of the binary form come as
  // their decimal text.
  virtual void valeur(std::string_view cle, std::string_view valeur) = 0;
};

}  // namespace kestravon
