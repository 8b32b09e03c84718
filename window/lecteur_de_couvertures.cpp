#include "window/lecteur_de_couvertures.hpp"

#include <utility>

namespace kestravon {

LecteurDeCouvertures::LecteurDeCouvertures() : lecteur_([this] { travailler(); }) {}

LecteurDeCouvertures::~LecteurDeCouvertures() {
  {
    std::lock_guard verrou(verrou_);
    fermeture_ = true;
  }
  reveil_.notify_one();
  lecteur_.join();
  // Closing: nothing waits for these images any more.
  for (Demande& demande : file_) demande.livraison(std::nullopt);
}

void LecteurDeCouvertures::demander(std::string app_id, Livraison livraison) {
  {
    std::lock_guard verrou(verrou_);
    file_.push_back({std::move(app_id), std::move(livraison)});
  }
  reveil_.notify_one();
}

void LecteurDeCouvertures::travailler() {
  for (;;) {
    Demande demande;
    {
      std::unique_lock verrou(verrou_);
      reveil_.wait(verrou, [this] { return fermeture_ || !file_.empty(); });
      if (fermeture_) return;
      demande = std::move(file_.front());
      file_.pop_front();
    }
    demande.livraison(couvertures_.lire(demande.app_id));
  }
}

}  // namespace kestravon
