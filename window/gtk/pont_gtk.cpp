// The script bridge on WebKitGTK. The page's calls arrive on the GTK main
// thread, run one at a time on one worker thread (so the window stays
// responsive during a scan), and their results go back on the main thread.
// Nothing of GTK, WebKit or JavaScriptCore is touched on the worker.
#include <memory>
#include <string>

#include "launcher/appel_operation.hpp"
#include "window/gtk/fenetre_gtk.hpp"
#include "window/politique_navigation.hpp"
#include "window/script_pont.hpp"

namespace kestravon {

namespace {

struct Appel {
  const LauncherAPI* api = nullptr;
  WebKitScriptMessageReply* reponse = nullptr;  // referenced
  JSCContext* contexte = nullptr;               // referenced: the isolated world's
  std::string operation;
  nlohmann::ordered_json arguments;
  std::optional<nlohmann::ordered_json> resultat;  // set by the worker
  std::string erreur;

  ~Appel() {
    webkit_script_message_reply_unref(reponse);
    g_object_unref(contexte);
  }
};

void repondre_erreur(WebKitScriptMessageReply* reponse, const std::string& message) {
  webkit_script_message_reply_return_error_message(reponse, message.c_str());
}

// Main thread: hands the result back to the page.
gboolean livrer(gpointer donnees) {
  std::unique_ptr<Appel> appel(static_cast<Appel*>(donnees));
  if (!appel->resultat) {
    repondre_erreur(appel->reponse, appel->erreur);
    return G_SOURCE_REMOVE;
  }
  const std::string texte = appel->resultat->dump();
  std::unique_ptr<JSCValue, decltype(&g_object_unref)> valeur(jsc_value_new_string(appel->contexte, texte.c_str()),
                                                              g_object_unref);
  webkit_script_message_reply_return_value(appel->reponse, valeur.get());
  return G_SOURCE_REMOVE;
}

// Worker thread: runs the operation; the API turns every failure into its result.
void executer(gpointer donnees, gpointer) {
  auto* appel = static_cast<Appel*>(donnees);
  try {
    appel->resultat = appeler_operation(*appel->api, appel->operation, appel->arguments);
    if (!appel->resultat) appel->erreur = "opération inconnue : " + appel->operation;
  } catch (const std::exception& e) {  // out of memory while building the result
    appel->erreur = e.what();
  }
  g_idle_add_full(G_PRIORITY_DEFAULT, livrer, appel, nullptr);
}

gboolean recevoir(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reponse, gpointer donnees) {
  auto* impl = static_cast<Fenetre::Impl*>(donnees);
  const char* uri = impl->vue ? webkit_web_view_get_uri(impl->vue) : nullptr;
  if (!uri || !est_dans_les_ressources(uri, impl->dossier_uri)) {
    repondre_erreur(reponse, "appel refusé : cette page n'est pas celle du lanceur");
    return TRUE;
  }
  nlohmann::ordered_json requete;
  if (jsc_value_is_string(message)) {
    std::unique_ptr<char, decltype(&g_free)> texte(jsc_value_to_string(message), g_free);
    requete = nlohmann::ordered_json::parse(texte.get(), nullptr, false);
  }
  if (!requete.is_object() || !requete.contains("operation") || !requete["operation"].is_string()) {
    repondre_erreur(reponse, "appel mal formé");
    return TRUE;
  }
  auto appel = std::make_unique<Appel>();
  appel->api = impl->api;
  appel->reponse = webkit_script_message_reply_ref(reponse);
  appel->contexte = JSC_CONTEXT(g_object_ref(jsc_value_get_context(message)));
  appel->operation = requete["operation"].get<std::string>();
  if (auto it = requete.find("arguments"); it != requete.end()) appel->arguments = std::move(*it);
  g_thread_pool_push(impl->travailleur, appel.release(), nullptr);
  return TRUE;
}

WebKitUserScript* script(std::string_view source, const char* monde) {
  const std::string texte(source);
  if (monde) {
    return webkit_user_script_new_for_world(texte.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                            WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, monde, nullptr, nullptr);
  }
  return webkit_user_script_new(texte.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
}

}  // namespace

void connecter_pont(Fenetre::Impl& impl, WebKitUserContentManager* contenu) {
  impl.travailleur = g_thread_pool_new(executer, nullptr, 1, FALSE, nullptr);
  const std::string nom(kNomPont);
  const std::string signal = "script-message-with-reply-received::" + nom;
  g_signal_connect(contenu, signal.c_str(), G_CALLBACK(recevoir), &impl);
  webkit_user_content_manager_register_script_message_handler_with_reply(contenu, nom.c_str(), nom.c_str());

  for (auto* s : {script(kScriptMondeIsole, nom.c_str()), script(kScriptMondePage, nullptr)}) {
    webkit_user_content_manager_add_script(contenu, s);
    webkit_user_script_unref(s);
  }
}

}  // namespace kestravon
