// The last catalogue a scan answered, kept by the window beside its other
// data: every later start and every page draws from it at once, before a
// scan, whatever the library's size. Written whole or not at all (a crash
// mid-write leaves the previous one), read from its file once, then served
// from memory.
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace kestravon {

// Its file's name in the window's data folder.
inline constexpr const char* kFichierDernierScan = "dernier-scan.json";

// No library's catalogue comes near it (100,000 games take about 30 MB).
inline constexpr std::size_t kTailleMaxDernierScan = std::size_t{256} << 20;

// True for a text the page can be handed as a catalogue: a JSON array, of
// records nesting a few levels at most. A file broken by hand, cut short or
// not JSON is none.
bool est_un_catalogue(std::string_view texte);

class DernierScan {
 public:
  // Kept at `chemin`; an empty one keeps it in memory only.
  explicit DernierScan(std::string chemin);

  // The catalogue kept, as JSON text; null when there is none (nothing
  // kept, or a file that is not a catalogue). Never throws.
  std::shared_ptr<const std::string> texte();

  // Keeps `catalogue` in place of the last one, for texte(), at once.
  void garder(std::shared_ptr<const std::string> catalogue);

  // Writes the catalogue kept to its file, with texte() answering meanwhile.
  // When the file cannot be written, the older one is removed, so that it
  // never stands in for this one at the next start. Call on one thread only
  // (the one that calls oublier). Never throws.
  void enregistrer();

  // Drops the catalogue kept (the custom list changed): no page draws from
  // it any more. Never throws.
  void oublier();

 private:
  void charger();  // under verrou_

  const std::string chemin_;
  std::mutex verrou_;
  bool charge_ = false;
  std::shared_ptr<const std::string> texte_;
};

}  // namespace kestravon
