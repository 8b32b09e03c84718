#include "window/pont.hpp"

#include <array>
#include <exception>
#include <span>
#include <utility>

#include "catalogue/jeux_perso.hpp"
#include "texte/profondeur_json.hpp"

namespace kestravon {

namespace {

using json = nlohmann::ordered_json;

// An operation the page may call, with its positional arguments: the one
// table behind the dispatcher and the page's window.kestravon.api.
struct OperationPont {
  std::string_view nom;
  std::size_t nombre_arguments;
  json (*executer)(const LauncherAPI& api, std::span<const Argument> arguments);
};

constexpr std::array<OperationPont, 3> kOperations{{
    {"lancer_jeu", 1, [](const LauncherAPI& api, std::span<const Argument> a) { return json(api.lancer_jeu(a[0])); }},
    {"ajouter_jeu_manuel", 2,
     [](const LauncherAPI& api, std::span<const Argument> a) { return api.ajouter_jeu_manuel(a[0], a[1]); }},
    {"scanner_jeux_pc", 0, [](const LauncherAPI& api, std::span<const Argument>) { return api.scanner_jeux_pc(); }},
}};
constexpr std::size_t kArgumentsMax = 2;

ReponsePont refus(std::string message) { return {.refus = true, .texte = std::move(message)}; }

// A call holds an operation's name and its texts: a few levels at most. A
// deeper one is refused unparsed, since a parsed value is copied
// recursively (a hostile depth would end the worker's stack).
constexpr int kProfondeurMaxAppel = 32;

constexpr std::string_view kScan = "scanner_jeux_pc";
constexpr std::string_view kAppelDeScan = R"({"operation":"scanner_jeux_pc"})";

// The call as JSON; a discarded value when it is not JSON or nests deeper.
json lire_appel(std::string_view requete) {
  if (json_trop_profond(requete, kProfondeurMaxAppel)) return json(json::value_t::discarded);
  return json::parse(requete, nullptr, false);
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

ReponsePont traiter_appel(const LauncherAPI& api, std::string_view requete) {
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
      return {.texte = texte_du_resultat(connue.executer(api, std::span(arguments).first(connue.nombre_arguments)))};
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

Pont::Pont(const LauncherAPI& api) : api_(api), travailleur_([this] { travailler(); }) {}

Pont::~Pont() {
  {
    std::lock_guard verrou(verrou_);
    fermeture_ = true;
  }
  reveil_.notify_one();
  travailleur_.join();
}

void Pont::recevoir(std::string requete, Livraison livraison) {
  const json appel = lire_appel(requete);
  const auto operation = appel.is_object() ? appel.find("operation") : appel.end();
  const bool nommee = operation != appel.end() && operation->is_string();
  Appel nouveau{.requete = std::move(requete),
                .operation = nommee ? operation->get<std::string>() : std::string(),
                .livraisons = {}};
  nouveau.livraisons.push_back(std::move(livraison));
  ajouter(std::move(nouveau));
}

void Pont::anticiper_scan(std::chrono::steady_clock::duration validite) {
  ajouter({.requete = {},
           .operation = std::string(kScan),
           .livraisons = {},
           .fin_de_validite = std::chrono::steady_clock::now() + validite});
}

void Pont::ajouter(Appel appel) {
  {
    std::lock_guard verrou(verrou_);
    // Nothing between the two that could change the catalogue: the waiting
    // scan's result is this one's too.
    if (appel.operation == kScan && !appel.livraisons.empty() && !file_.empty() && file_.back().operation == kScan &&
        !file_.back().livraisons.empty()) {
      for (auto& l : appel.livraisons) file_.back().livraisons.push_back(std::move(l));
      return;
    }
    file_.push_back(std::move(appel));
  }
  reveil_.notify_one();
}

void Pont::travailler() {
  for (;;) {
    Appel appel;
    {
      std::unique_lock verrou(verrou_);
      reveil_.wait(verrou, [&] { return fermeture_ || !file_.empty(); });
      if (file_.empty()) return;  // closing, and every call received has run
      appel = std::move(file_.front());
      file_.pop_front();
      if (appel.livraisons.empty() && fermeture_) continue;  // no page left to answer
    }
    if (!appel.livraisons.empty()) {
      ReponsePont reponse = repondre(appel);
      for (std::size_t i = 0; i + 1 < appel.livraisons.size(); ++i) appel.livraisons[i](reponse);
      appel.livraisons.back()(std::move(reponse));
    } else {
      const auto liste = platform::empreinte(kConfigPath);
      anticipe_ = ScanAnticipe{traiter_appel(api_, kAppelDeScan), appel.fin_de_validite, liste};
    }
  }
}

ReponsePont Pont::repondre(const Appel& appel) {
  // A launch leaves the catalogue as it is; any other call uses up the
  // anticipated scan, which an add would make out of date.
  if (anticipe_ && appel.operation != "lancer_jeu") {
    ScanAnticipe anticipe = *std::exchange(anticipe_, std::nullopt);
    if (appel.operation == kScan && std::chrono::steady_clock::now() <= anticipe.fin_de_validite &&
        platform::empreinte(kConfigPath) == anticipe.liste) {
      return std::move(anticipe.reponse);
    }
  }
  return traiter_appel(api_, appel.requete);
}

}  // namespace kestravon
