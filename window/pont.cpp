#include "window/pont.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <exception>
#include <span>
#include <utility>

#include "catalogue/jeux_perso.hpp"
#include "texte/profondeur_json.hpp"
#include "window/script_api.hpp"

namespace kestravon {

namespace {

using json = nlohmann::ordered_json;

// An operation the page may call, with its positional arguments: the one
// table behind the dispatcher and the page's window.kestravon.api.
struct OperationPont {
  std::string_view nom;
  std::size_t nombre_arguments;
  json (*executer)(const LauncherAPI& api, std::span<const Argument> arguments, std::stop_token arret);
};

constexpr std::array<OperationPont, 3> kOperations{{
    {"lancer_jeu", 1,
     [](const LauncherAPI& api, std::span<const Argument> a, std::stop_token) { return json(api.lancer_jeu(a[0])); }},
    {"ajouter_jeu_manuel", 2,
     [](const LauncherAPI& api, std::span<const Argument> a, std::stop_token) {
       return api.ajouter_jeu_manuel(a[0], a[1]);
     }},
    {"scanner_jeux_pc", 0,
     [](const LauncherAPI& api, std::span<const Argument>, std::stop_token arret) {
       return api.scanner_jeux_pc(std::move(arret));
     }},
}};
// Must be at least the largest nombre_arguments above: traiter_appel takes that many elements from
// an array of this size, and a longer span would be out of bounds.
constexpr std::size_t kArgumentsMax = 2;

ReponsePont refus(std::string message) { return {.refus = true, .texte = std::move(message)}; }

// A call holds an operation's name and its texts: a few levels at most. A
// deeper one is refused unparsed, since a parsed value is copied
// recursively (a hostile depth would end the worker's stack).
constexpr int kProfondeurMaxAppel = 32;

constexpr std::string_view kScan = "scanner_jeux_pc";
constexpr std::string_view kAjout = "ajouter_jeu_manuel";
constexpr std::string_view kAppelDeScan = R"({"operation":"scanner_jeux_pc"})";

// The call as JSON; a discarded value when it is not JSON or nests deeper.
json lire_appel(std::string_view requete) {
  if (json_trop_profond(requete, kProfondeurMaxAppel)) return json(json::value_t::discarded);
  return json::parse(requete, nullptr, false);
}

// Where the window tries a write in the folder that holds `fichier`: a
// name of its own there, never one the engine or the page uses.
std::string essai_d_ecriture(std::string_view fichier) {
  const auto separateur = fichier.find_last_of("/\\");
  if (separateur == std::string_view::npos) return {};
  return std::string(fichier.substr(0, separateur + 1)) + "essai-d-ecriture";
}

// A few of the page's storage pages and their journal: the engine's next
// write of favourites or settings fits where this one did.
constexpr std::size_t kTailleEssaiDEcriture = std::size_t{64} << 10;

bool prend_une_ecriture(const std::string& essai) {
  if (essai.empty()) return true;
  try {
    platform::ecrire_fichier_atomique(essai, std::string(kTailleEssaiDEcriture, '\0'));
    platform::supprimer(essai);
    return true;
  } catch (const std::exception&) {
    return false;  // a full disk, or a folder the window can no longer write
  }
}

}  // namespace

std::string noms_des_operations_js() {
  json noms = json::array();
  for (const auto& operation : kOperations) noms.push_back(operation.nom);
  return noms.dump();
}

std::string texte_du_resultat(const nlohmann::ordered_json& resultat) {
  return resultat.dump(-1, ' ', false, json::error_handler_t::replace);
}

ReponsePont traiter_appel(const LauncherAPI& api, std::string_view requete, std::stop_token arret) {
  try {
    const json appel = lire_appel(requete);
    const auto operation = appel.is_object() ? appel.find("operation") : appel.end();
    if (operation == appel.end() || !operation->is_string()) return refus("appel mal formé");
    const auto& nom = operation->get_ref<const std::string&>();
    for (const auto& connue : kOperations) {
      if (connue.nom != nom) continue;
      std::array<Argument, kArgumentsMax> arguments;
      if (const auto donnees = appel.find("arguments"); donnees != appel.end() && donnees->is_array()) {
        for (std::size_t i = 0; i < connue.nombre_arguments && i < donnees->size(); ++i) arguments[i] = (*donnees)[i];
      }
      return {.texte = texte_du_resultat(
                  connue.executer(api, std::span(arguments).first(connue.nombre_arguments), std::move(arret)))};
    }
    return refus("opération inconnue : " + nom);
  } catch (const std::exception& e) {  // out of memory while building the result
    return refus(e.what());
  }
}

std::string message_de_reponse(std::string_view requete, const ReponsePont& reponse) {
  const json appel = lire_appel(requete);  // a refused call's id is null
  json id;
  if (appel.is_object()) {
    if (const auto trouve = appel.find("id"); trouve != appel.end()) id = *trouve;
  }
  // The result is already JSON text: spliced in, never parsed again.
  std::string message = R"({"kestravon":"reponse","id":)" + texte_du_resultat(id);
  if (reponse.refus) return message + R"(,"erreur":)" + texte_du_resultat(reponse.texte) + "}";
  return message + R"(,"resultat":)" + reponse.texte + "}";
}

Pont::Pont(const LauncherAPI& api, std::string fichier_du_dernier_scan)
    : api_(api),
      dernier_(fichier_du_dernier_scan),
      essai_d_ecriture_(essai_d_ecriture(fichier_du_dernier_scan)),
      travailleur_([this] { travailler(); }) {}

Pont::~Pont() {
  {
    std::lock_guard verrou(verrou_);
    fermeture_ = true;
    // The window is gone: only the adds the player asked for still matter.
    std::erase_if(file_, [](const Appel& appel) { return appel.operation != kAjout; });
    if (arret_) arret_->request_stop();  // only a scan heeds it
  }
  reveil_.notify_one();
  travailleur_.join();
}

void Pont::recevoir(std::string requete, Livraison livraison) {
  const json appel = lire_appel(requete);
  const auto operation = appel.is_object() ? appel.find("operation") : appel.end();
  const bool nommee = operation != appel.end() && operation->is_string();
  if (nommee && operation->get_ref<const std::string&>() == kOperationDernierScan) {
    const auto catalogue = dernier_.texte();
    livraison({.texte = catalogue ? *catalogue : "null"});
    return;
  }
  Appel nouveau{.requete = std::move(requete),
                .operation = nommee ? operation->get<std::string>() : std::string(),
                .destinataires = {}};
  nouveau.destinataires.push_back({std::move(livraison), 0});
  ajouter(std::move(nouveau));
}

void Pont::page_changee() {
  std::lock_guard verrou(verrou_);
  ++page_;
  oublier_les_pages_quittees();
}

void Pont::oublier_les_pages_quittees() {
  const auto quittee = [this](const Destinataire& d) { return d.page != page_; };
  for (Appel& appel : file_) {
    if (appel.operation != kAjout) std::erase_if(appel.destinataires, quittee);
  }
  std::erase_if(file_, [](const Appel& appel) { return !appel.anticipe && appel.destinataires.empty(); });
  // A scan takes seconds on a large library: one that only pages gone wait
  // for would hold every later call behind it.
  if (arret_ && !en_cours_.empty() && std::ranges::none_of(en_cours_, [this](auto page) { return page == page_; })) {
    arret_->request_stop();
  }
}

void Pont::anticiper_scan(std::chrono::steady_clock::duration validite) {
  ajouter({.requete = {},
           .operation = std::string(kScan),
           .destinataires = {},
           .anticipe = true,
           .fin_de_validite = std::chrono::steady_clock::now() + validite});
}

void Pont::ajouter(Appel appel) {
  {
    std::lock_guard verrou(verrou_);
    for (Destinataire& d : appel.destinataires) d.page = page_;
    // Nothing between the two that could change the catalogue: the waiting
    // scan's result is this one's too.
    if (appel.operation == kScan && !appel.anticipe && !file_.empty() && file_.back().operation == kScan &&
        !file_.back().anticipe) {
      for (auto& d : appel.destinataires) file_.back().destinataires.push_back(std::move(d));
      return;
    }
    file_.push_back(std::move(appel));
  }
  reveil_.notify_one();
}

void Pont::travailler() {
  dernier_.texte();  // read from its file now, before the page asks for it
  for (;;) {
    Appel appel;
    std::stop_token arret;
    {
      std::unique_lock verrou(verrou_);
      reveil_.wait(verrou, [&] { return fermeture_ || !file_.empty(); });
      if (file_.empty()) return;  // closing, and every call received has run
      appel = std::move(file_.front());
      file_.pop_front();
      if (appel.anticipe && fermeture_) continue;  // no page left to answer
      arret = arret_.emplace().get_token();
      if (appel.operation == kScan) {
        for (const Destinataire& d : appel.destinataires) en_cours_.push_back(d.page);
      }
    }
    if (!appel.anticipe) {
      ReponsePont reponse = repondre(appel, arret);
      // A scan stopped: the pages it was for are gone, and a catalogue cut short must reach none.
      if (appel.operation != kScan || !arret.stop_requested()) {
        const bool catalogue = appel.operation == kScan && !reponse.refus;
        // Kept before the pages have their answer, so that the next page
        // drawn from it is drawn from this one; written once they have it.
        if (catalogue) dernier_.garder(std::make_shared<const std::string>(reponse.texte));
        for (std::size_t i = 0; i + 1 < appel.destinataires.size(); ++i) appel.destinataires[i].livraison(reponse);
        appel.destinataires.back().livraison(std::move(reponse));
        if (catalogue) dernier_.enregistrer();
      }
    } else if (!dernier_.texte()) {
      // With a catalogue kept, the page draws from it and asks for its scan
      // once drawn: a scan now would only slow its start.
      const auto liste = platform::empreinte(kConfigPath);
      anticipe_ = ScanAnticipe{traiter_appel(api_, kAppelDeScan, arret), appel.fin_de_validite, liste};
    }
    // A large library's scan used and freed many megabytes.
    if (appel.operation == kScan) platform::rendre_la_memoire_liberee();
    std::lock_guard verrou(verrou_);
    arret_.reset();
    en_cours_.clear();
  }
}

ReponsePont Pont::repondre(const Appel& appel, std::stop_token arret) {
  // On the worker: a slow disk never holds the window, and the page does not
  // wait for the answer.
  if (appel.operation == kOperationPlacePourLesDonnees) {
    return {.texte = prend_une_ecriture(essai_d_ecriture_) ? "true" : "false"};
  }
  // A launch leaves the catalogue as it is; any other call uses up the
  // anticipated scan, which an add would make out of date.
  if (anticipe_ && appel.operation != "lancer_jeu") {
    ScanAnticipe anticipe = *std::exchange(anticipe_, std::nullopt);
    if (appel.operation == kScan && std::chrono::steady_clock::now() <= anticipe.fin_de_validite &&
        platform::empreinte(kConfigPath) == anticipe.liste) {
      return std::move(anticipe.reponse);
    }
  }
  ReponsePont reponse = traiter_appel(api_, appel.requete, std::move(arret));
  // The list may have changed: the catalogue kept no longer holds it, and
  // the pages that draw from it before a scan must not show it.
  if (appel.operation == kAjout) dernier_.oublier();
  return reponse;
}

}  // namespace kestravon
