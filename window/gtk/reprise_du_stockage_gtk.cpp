#include "window/gtk/reprise_du_stockage_gtk.hpp"

#include <memory>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "window/gtk/fenetre_gtk.hpp"
#include "window/gtk/ressources_gtk.hpp"

namespace kestravon {

namespace {

// What the page keeps for the player; its last scan ("kestravon.catalogue")
// is made again at the first start. A storage the engine refuses holds
// nothing to carry.
constexpr std::string_view kLecture = R"JS((() => {
  try {
    return JSON.stringify(Object.fromEntries(Object.keys(localStorage)
        .filter((cle) => cle.startsWith('kestravon.') && cle !== 'kestravon.catalogue')
        .map((cle) => [cle, localStorage.getItem(cle)])));
  } catch (e) {
    return '{}';
  }
})())JS";

// An origin's storage, whatever the page in it: a blank document of that origin.
constexpr const char* kDocumentDeLOrigineFichier = "file:///";

// Sets each key the launcher's origin has no value for. Values are JSON
// text in a script literal, non-ASCII escaped.
std::string script_de_reprise(const nlohmann::json& valeurs) {
  return "(() => { const repris = " + valeurs.dump(-1, ' ', true) +
         "; for (const [cle, valeur] of Object.entries(repris)) {"
         " if (localStorage.getItem(cle) === null) localStorage.setItem(cle, valeur); } })();";
}

}  // namespace

struct RepriseDuStockage::Etat : std::enable_shared_from_this<Etat> {
  std::function<void()> ensuite;                // emptied once called
  WebKitUserContentManager* contenu = nullptr;  // referenced
  std::string marque;                           // the mark's path
  WebKitWebView* lecteur = nullptr;             // reads the file:// origin; owned
  WebKitUserScript* script = nullptr;           // given to the launcher's first page; owned
  GCancellable* annulation = g_cancellable_new();

  ~Etat() {
    g_cancellable_cancel(annulation);
    g_object_unref(annulation);
    fermer_lecteur();
    retirer_script();
    g_object_unref(contenu);
  }

  void fermer_lecteur() {
    if (!lecteur) return;
    gtk_widget_destroy(GTK_WIDGET(lecteur));
    g_object_unref(lecteur);
    lecteur = nullptr;
  }

  void retirer_script() {
    if (!script) return;
    webkit_user_content_manager_remove_script(contenu, script);
    webkit_user_script_unref(script);
    script = nullptr;
  }

  void continuer() {
    fermer_lecteur();
    if (auto suite = std::exchange(ensuite, nullptr)) suite();
  }

  void marquer() const {
    const std::string dossier = marque.substr(0, marque.rfind('/'));
    g_mkdir_with_parents(dossier.c_str(), 0700);
    g_file_set_contents(marque.c_str(), "", 0, nullptr);
  }

  // What the file:// origin kept, as the page wrote it; nothing is carried
  // (and the mark waits for the next start) when the reading did not run.
  void recevoir(const std::string& texte) {
    const auto valeurs = nlohmann::json::parse(texte, nullptr, false);
    if (!valeurs.is_object()) {
      continuer();
      return;
    }
    if (valeurs.empty()) {
      marquer();
      continuer();
      return;
    }
    const std::string source = script_de_reprise(valeurs);
    const std::string origine = std::string(kDossierUriLanceur) + "*";
    const char* const seulement[] = {origine.c_str(), nullptr};
    script = webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                    WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, seulement, nullptr);
    webkit_user_content_manager_add_script(contenu, script);
    continuer();
  }
};

namespace {

void lu(GObject* source, GAsyncResult* resultat, gpointer donnees) {
  std::unique_ptr<std::weak_ptr<RepriseDuStockage::Etat>> faible(
      static_cast<std::weak_ptr<RepriseDuStockage::Etat>*>(donnees));
  JSCValue* valeur = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), resultat, nullptr);
  std::string texte;
  if (valeur && jsc_value_is_string(valeur)) {
    std::unique_ptr<char, decltype(&g_free)> t(jsc_value_to_string(valeur), g_free);
    texte = t.get();
  }
  if (valeur) g_object_unref(valeur);
  if (const auto etat = faible->lock()) etat->recevoir(texte);
}

void charge(WebKitWebView* lecteur, WebKitLoadEvent evenement, gpointer donnees) {
  if (evenement != WEBKIT_LOAD_FINISHED) return;
  auto* etat = static_cast<RepriseDuStockage::Etat*>(donnees);
  const char* uri = webkit_web_view_get_uri(lecteur);
  if (!uri || std::string_view(uri) != kDocumentDeLOrigineFichier) {
    etat->continuer();  // not loaded: tried again at the next start
    return;
  }
  const std::string lecture(kLecture);
  // Answered only while the state lives.
  webkit_web_view_evaluate_javascript(lecteur, lecture.c_str(), -1, nullptr, nullptr, etat->annulation, lu,
                                      new std::weak_ptr<RepriseDuStockage::Etat>(etat->weak_from_this()));
}

}  // namespace

RepriseDuStockage::RepriseDuStockage(WebKitWebContext* contexte, WebKitUserContentManager* contenu,
                                     const std::string& dossier_donnees, bool premier_demarrage,
                                     std::function<void()> ensuite)
    : etat_(std::make_shared<Etat>()) {
  etat_->ensuite = std::move(ensuite);
  etat_->contenu = WEBKIT_USER_CONTENT_MANAGER(g_object_ref(contenu));
  etat_->marque = dossier_donnees + "/" + kMarqueReprise;
  if (g_file_test(etat_->marque.c_str(), G_FILE_TEST_EXISTS)) {
    etat_->continuer();
    return;
  }
  if (premier_demarrage) {
    etat_->marquer();
    etat_->continuer();
    return;
  }
  // A view of its own, outside the window, with no bridge and no policy:
  // it only reads.
  WebKitUserContentManager* sans_scripts = webkit_user_content_manager_new();
  WebKitSettings* reglages = webkit_settings_new();
  etat_->lecteur = WEBKIT_WEB_VIEW(g_object_ref_sink(construire_vue_webkit(contexte, sans_scripts, reglages)));
  g_object_unref(reglages);
  g_object_unref(sans_scripts);
  g_signal_connect(etat_->lecteur, "load-changed", G_CALLBACK(charge), etat_.get());
  webkit_web_view_load_html(etat_->lecteur, "<!doctype html>", kDocumentDeLOrigineFichier);
}

RepriseDuStockage::~RepriseDuStockage() = default;

void RepriseDuStockage::page_chargee() {
  if (!etat_->script) return;
  etat_->retirer_script();
  etat_->marquer();
}

}  // namespace kestravon
