// The PC's covers read on a thread of their own: a request returns at once,
// and its image reaches the backend later, so that a slow disk, a large
// file or a relisting of Steam's folders never holds the window's thread.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "window/couvertures_du_pc.hpp"

namespace kestravon {

class LecteurDeCouvertures {
 public:
  // Receives a request's answer on the reader's thread; the backend takes it
  // to its UI thread from there. Must not throw.
  using Livraison = std::function<void(std::optional<ImageLocale>)>;

  LecteurDeCouvertures();
  // Ends the read under way; the requests still waiting get nullopt.
  ~LecteurDeCouvertures();
  LecteurDeCouvertures(const LecteurDeCouvertures&) = delete;
  LecteurDeCouvertures& operator=(const LecteurDeCouvertures&) = delete;

  // Queues the request for Steam game `app_id`'s cover (CouverturesDuPc::lire);
  // returns at once. Requests are answered in their order.
  void demander(std::string app_id, Livraison livraison);

 private:
  struct Demande {
    std::string app_id;
    Livraison livraison;
  };

  void travailler();

  CouverturesDuPc couvertures_;  // the reader's own
  std::mutex verrou_;
  std::condition_variable reveil_;
  std::deque<Demande> file_;
  bool fermeture_ = false;
  std::thread lecteur_;  // last: started once the rest is ready
};

}  // namespace kestravon
