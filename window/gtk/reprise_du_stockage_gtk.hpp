// The page kept its favourites, hidden games, history and settings in the
// storage of the file:// origin until the window served it under its own
// scheme. On the first start since, what it kept there is carried over to
// the launcher's origin, once, so that no player loses them.
#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <memory>
#include <string>

namespace kestravon {

// The file in the window's data folder that says the carrying over is done.
inline constexpr const char* kMarqueReprise = "stockage-repris";

class RepriseDuStockage {
 public:
  // Reads what the file:// origin kept in `contexte`'s storage, then calls
  // `ensuite` (the window loads its page then), at once when there is
  // nothing to read: the carrying over is done (`dossier_donnees` holds
  // the mark) or the data folder is new (`premier_demarrage`). What was read
  // is given to the launcher's first page through `contenu`, where the page
  // has no value of its own for it.
  RepriseDuStockage(WebKitWebContext* contexte, WebKitUserContentManager* contenu, const std::string& dossier_donnees,
                    bool premier_demarrage, std::function<void()> ensuite);
  // Stops where it is: `ensuite` is not called afterwards.
  ~RepriseDuStockage();
  RepriseDuStockage(const RepriseDuStockage&) = delete;
  RepriseDuStockage& operator=(const RepriseDuStockage&) = delete;

  // A page of the launcher has loaded: what was carried over is in its
  // storage; the mark is written and nothing is given to later pages.
  void page_chargee();

  struct Etat;

 private:
  std::shared_ptr<Etat> etat_;
};

}  // namespace kestravon
