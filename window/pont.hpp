// The script bridge's portable part. A backend carries JSON text between the
// page and the program; this part owns everything else: the operations the
// page may call, the reading of a call, the replies to calls it refuses, and
// one worker that runs the calls one at a time, in arrival order, so that
// the window stays responsive during a scan and two operations never overlap.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "launcher/launcher_api.hpp"
#include "platform/platform.hpp"
#include "window/dernier_scan.hpp"

namespace kestravon {

// The operations' names as a JavaScript array literal, for the page's
// script: the same table as the dispatcher's (window/pont.cpp).
std::string noms_des_operations_js();

// What goes back to the page: the result as JSON text, or, for a call that
// was refused or could not be answered, a message that rejects the page's
// Promise.
struct ReponsePont {
  bool refus = false;
  std::string texte;

  bool operator==(const ReponsePont&) const = default;
};

// Runs one call, given as the JSON text the page sent:
// {"operation": name, "arguments": [...]}. Missing arguments are absent and
// surplus ones ignored, as in a script call. A scan stops early once
// `arret` is requested. Never throws.
ReponsePont traiter_appel(const LauncherAPI& api, std::string_view requete, std::stop_token arret = {});

// A result as JSON text; invalid UTF-8 from the disk is replaced, never thrown.
std::string texte_du_resultat(const nlohmann::ordered_json& resultat);

// The reply to a call that came as a message (`requete`, as the page sent it,
// with its "id"): {"kestravon":"reponse","id":…,"resultat":…} or, for a
// refusal, …"erreur":"message"}. The id is null when the call had none.
std::string message_de_reponse(std::string_view requete, const ReponsePont& reponse);

class Pont {
 public:
  // Receives one call's reply on the worker thread; the backend takes it to
  // its UI thread from there. Must not throw.
  using Livraison = std::function<void(ReponsePont)>;

  // `api` must outlive the bridge. Each scan's catalogue is kept at
  // `fichier_du_dernier_scan` (in memory only when it is empty) and handed
  // to the page at once when it asks for it, before any scan. The page asks
  // whether the folder holding it (the window's data folder) still takes a
  // write; with no file, the answer is yes.
  explicit Pont(const LauncherAPI& api, std::string fichier_du_dernier_scan = {});
  // Closing: runs the adds already received (the player asked for them, and
  // one under way is never cut short); drops the other calls and stops a
  // scan under way, which nobody waits for any more.
  ~Pont();
  Pont(const Pont&) = delete;
  Pont& operator=(const Pont&) = delete;

  // Queues a call from the page; returns at once. A scan asked for while
  // another is waiting, last in the queue, joins it: one scan answers both
  // (the pages left and come back to each ask for one, and would otherwise
  // wait behind each other's). The last catalogue kept is no operation of
  // the launcher's: asked for, it is answered at once, on this thread, never
  // behind a scan (null when none is kept).
  void recevoir(std::string requete, Livraison livraison);

  // The view shows a new page (another, or the same again): the calls of
  // the pages it showed before that have not run are dropped, adds excepted,
  // and a scan under way that only those pages wait for is stopped and
  // answers nobody. Call on the thread that calls recevoir.
  void page_changee();

  // Scans the catalogue now, on the worker, while the engine starts, unless
  // a catalogue is kept (the page then draws from it first): the page's
  // first call is the library's scan, and the engine takes longer to start
  // than the scan. The result answers the next scan call if it comes
  // within `validite` of this call, no add came before it and the custom
  // list is still as it was when the scan began (another program may add).
  void anticiper_scan(std::chrono::steady_clock::duration validite = std::chrono::seconds(10));

 private:
  struct Destinataire {
    Livraison livraison;
    std::uint64_t page;  // the page that called (page_changee counts them)
  };
  struct Appel {
    std::string requete;
    std::string operation;                    // its name, read once when it arrives; empty when it has none
    std::vector<Destinataire> destinataires;  // several: scans that joined
    bool anticipe = false;                    // the scan anticipated, which answers nobody yet
    std::chrono::steady_clock::time_point fin_de_validite{};
  };
  struct ScanAnticipe {
    ReponsePont reponse;
    std::chrono::steady_clock::time_point fin_de_validite;
    std::optional<platform::Empreinte> liste;  // the custom list as the scan began
  };

  void ajouter(Appel appel);
  void travailler();
  ReponsePont repondre(const Appel& appel, std::stop_token arret);
  // The calls no page waits for any more, under verrou_.
  void oublier_les_pages_quittees();

  const LauncherAPI& api_;
  std::mutex verrou_;
  std::condition_variable reveil_;
  std::deque<Appel> file_;
  bool fermeture_ = false;
  std::uint64_t page_ = 0;                 // the page shown now
  std::vector<std::uint64_t> en_cours_;    // the pages the scan under way answers
  std::optional<std::stop_source> arret_;  // that scan's, while it runs
  std::optional<ScanAnticipe> anticipe_;   // the worker's own
  DernierScan dernier_;                    // the last catalogue a scan answered
  const std::string essai_d_ecriture_;     // beside it; empty: no folder to try
  std::thread travailleur_;                // last: started once the rest is ready
};

}  // namespace kestravon
